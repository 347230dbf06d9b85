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
    if (const auto stored = co_await SecureStorageHelper::readEncrypted(); stored && isUuid(*stored))
        co_return *stored;
    const QString id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    co_await SecureStorageHelper::writeEncrypted(id);
    co_return id;
}

} // namespace halvo
