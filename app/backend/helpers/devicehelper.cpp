#include "backend/helpers/devicehelper.h"

#include "backend/helpers/securestoragehelper.h"

#include <QUuid>

namespace halvo {

namespace {

// Canonical lowercase form only, so that a wrongly decrypted value is never taken.
bool isUuid(const QString &text)
{
    const QUuid uuid = QUuid::fromString(text);
    return !uuid.isNull() && uuid.toString(QUuid::WithoutBraces) == text;
}

} // namespace

QCoro::Task<QString> DeviceHelper::getDeviceId()
{
    auto reading = SecureStorageHelper::readEncrypted();
    if (const auto stored = co_await std::move(reading); stored && isUuid(*stored))
        co_return *stored;
    const QString id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    auto writing = SecureStorageHelper::writeEncrypted(id);
    co_await std::move(writing);
    co_return id;
}

} // namespace halvo
