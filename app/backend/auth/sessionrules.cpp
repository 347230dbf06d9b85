/*
 * Picks a landing route from a login record and writes a new session to local storage. The two
 * checks only read the record; storing is the one step that touches LocalStorage.
 */
#include "backend/auth/sessionrules.h"

#include "backend/localstorage.h"
#include "backend/loginresponse.h"

namespace halvo {

QString SessionRules::landingRoute(const LoginResponse &record)
{
    const QString entity = record->entity.value_or(QString()).toUpper();
    const QString entityId = record->entityId.value_or(QString());
    // Tested before the entity, so that no route ends in a bare slash. With an identifier of "7",
    // the entity "lab" gives "/labs/7".
    if (entityId.isEmpty())
        return QStringLiteral("/dashboard");
    if (entity == QLatin1String("LAB"))
        return QStringLiteral("/labs/") + entityId;
    if (entity == QLatin1String("PHARMACY"))
        return QStringLiteral("/pharmacies/") + entityId;
    if (entity == QLatin1String("CLINIC"))
        return QStringLiteral("/clinics/") + entityId;
    return QStringLiteral("/dashboard");
}

bool SessionRules::needsVerification(const LoginResponse &record)
{
    return record->status == QLatin1String("PENDING_VERIFICATION");
}

QCoro::Task<> SessionRules::storeSession(LoginResponse record)
{
    auto token = LocalStorage::saveToken(record->token);
    co_await std::move(token);
    auto refresh = LocalStorage::saveRefreshToken(record->refreshToken);
    co_await std::move(refresh);
    // The record is moved only here, after both tokens have been read from it.
    auto data = LocalStorage::saveAuthData(std::move(record));
    co_await std::move(data);
}

} // namespace halvo
