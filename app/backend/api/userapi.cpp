/*
 * Builds the paths and JSON bodies of the user service's calls and hands them to a shared
 * ApiService, which sends them and reads the answers. A path comes either from the fixed base or,
 * through operation(), from the endpoint table. Envelope calls report a failure inside the
 * ApiResponse, while list calls return a plain QList and throw. The request methods are not
 * coroutines themselves: they prepare the request and return the service's task.
 */
#include "backend/api/userapi.h"

#include "backend/api/clientpaths.h"

#include <QUrl>

namespace halvo {

namespace {
// Goes out as "scope" in the four bodies built in this file. Calls that take a ready body, such as
// login, send what the caller put there.
const char *const kScope = "PROVIDER";
}

UserApi::UserApi()
    : UserApi(std::make_shared<ApiService>())
{
}

// The pointer must not be null: the operations call through it without a check. Clients given the
// same service also share its token and time-outs.
UserApi::UserApi(std::shared_ptr<ApiService> api)
    : m_api(std::move(api))
{
}

QString UserApi::operation(const char *name)
{
    return clientpaths::operation(AppConfig::instance(), "user", name);
}

QString UserApi::formEncode(const QString &value)
{
    // The space is left out of the encoding and replaced afterwards. A literal plus is "%2B" by
    // then, so the two stay distinct: "a b+c" becomes "a+b%2Bc".
    return QString::fromLatin1(QUrl::toPercentEncoding(value, QByteArray(" "))).replace(u' ', u'+');
}

QString UserApi::accessDescriptorPath(
    const std::optional<QString> &entity, const std::optional<QString> &entityId)
{
    // The two values are independent, and joining a list puts "&" only between values that are
    // present: "lab" and "7" give "?entity=lab&entityId=7", an empty entity with "7" gives
    // "?entityId=7".
    QStringList query;
    if (entity && !entity->isEmpty())
        query << QStringLiteral("entity=") + formEncode(*entity);
    if (entityId && !entityId->isEmpty())
        query << QStringLiteral("entityId=") + formEncode(*entityId);
    const QString path = basePath() + QStringLiteral("/v1/access");
    return query.isEmpty() ? path : path + QLatin1Char('?') + query.join(QLatin1Char('&'));
}

// The full text of this path also stands in ApiService::noBearerPaths(), so both places must
// change together. The same holds for the other paths here that are on that list.
QCoro::Task<ApiResponse<LoginResponse>> UserApi::login(Json body)
{
    return m_api->post(
        basePath() + QStringLiteral("/auth/v1/signin"), std::move(body), LoginResponse::reader());
}

QCoro::Task<ApiResponse<LoginResponse>> UserApi::refreshToken(Json body)
{
    return m_api->post(
        basePath() + QStringLiteral("/auth/v1/refresh-token"), std::move(body), LoginResponse::reader());
}

QCoro::Task<ApiResponse<UserApi::Json>> UserApi::logout()
{
    // Called without a reader, post expects the strict plain envelope: an answer without a boolean
    // "success" and a text "message" becomes a failure.
    return m_api->post(basePath() + QStringLiteral("/auth/v1/logout"), Json::object());
}

QCoro::Task<ApiResponse<User>> UserApi::signup(Json body)
{
    return m_api->post(basePath() + QStringLiteral("/v1/register/provider"), std::move(body), User::reader());
}

QCoro::Task<ApiResponse<User>> UserApi::createProviderUser(Json body)
{
    return m_api->post(
        basePath() + QStringLiteral("/v1/register/providerUser"), std::move(body), User::reader());
}

QCoro::Task<ApiResponse<User>> UserApi::updateProviderUser(QString userId, Json body)
{
    return m_api->put(
        operation("updateProviderUser") + clientpaths::segments({userId}), std::move(body), User::reader());
}

QCoro::Task<ApiResponse<UserApi::Json>> UserApi::deleteProviderUser(QString userId)
{
    return m_api->del(operation("deleteProviderUser") + clientpaths::segments({userId}));
}

QCoro::Task<ApiResponse<SearchResponse>> UserApi::getUsers(Json searchBody)
{
    return m_api->post(operation("getUsers"), std::move(searchBody), SearchResponse::reader());
}

QCoro::Task<QList<EntityOption>> UserApi::getOptions()
{
    return m_api->getList(basePath() + QStringLiteral("/data/v1/options/") + QStringLiteral("user"),
        JsonReader<EntityOption>(EntityOption::reader()));
}

QCoro::Task<QList<Option>> UserApi::getVerificationModes()
{
    return m_api->getList(
        basePath() + QStringLiteral("/auth/v1/verification-modes"), JsonReader<Option>(Option::reader()));
}

QCoro::Task<QList<Verification>> UserApi::getPendingVerifications(
    std::optional<QString> userId, std::optional<QString> verificationType)
{
    QString path = basePath() + QStringLiteral("/auth/v1/pending-verifications");
    // A missing type is sent as the word null, not left out: user "u1" alone gives
    // "?userId=u1&verificationType=null".
    if (userId)
        path += QStringLiteral("?userId=") + apipath::queryValue(*userId)
            + QStringLiteral("&verificationType=")
            + (verificationType ? apipath::queryValue(*verificationType) : QStringLiteral("null"));
    return m_api->getList(path, JsonReader<Verification>(Verification::reader()));
}

QCoro::Task<QList<Option>> UserApi::getPhlebotomists(QString labId)
{
    return m_api->getList(
        operation("getPhlebotomists") + clientpaths::segments({labId}), JsonReader<Option>(Option::reader()));
}

QCoro::Task<QList<Option>> UserApi::getTechnicians(QString labId)
{
    return m_api->getList(
        operation("getTechnicians") + clientpaths::segments({labId}), JsonReader<Option>(Option::reader()));
}

QCoro::Task<ApiResponse<UserApi::Json>> UserApi::validatePrinciple(
    QString principle, QString verificationMode)
{
    Json body = Json::object();
    // toStdString gives UTF-8, the encoding the JSON library requires of its strings.
    body["principle"] = principle.toStdString();
    body["verificationMode"] = verificationMode.toStdString();
    body["verificationType"] = "PASSWORD_RESET";
    body["scope"] = kScope;
    return m_api->post(basePath() + QStringLiteral("/auth/v1/validate-principle"), std::move(body));
}

QCoro::Task<ApiResponse<UserApi::Json>> UserApi::updatePassword(
    QString password, std::optional<QString> userId)
{
    Json body = Json::object();
    // The key is present in both cases: a default-constructed Json is null, so a missing user is
    // sent as an explicit null.
    body["userId"] = userId ? Json(userId->toStdString()) : Json();
    body["otp"] = nullptr;
    body["password"] = password.toStdString();
    body["scope"] = kScope;
    // The same test picks the body and the path, so a null "userId" goes only to the authenticated
    // path. Only the recovery path is listed in noBearerPaths(). A present but empty id counts as
    // given.
    const QString path = basePath()
        + (userId ? QStringLiteral("/auth/v1/update-password")
                  : QStringLiteral("/auth/v1/update-password-authenticated"));
    return m_api->post(path, std::move(body));
}

QCoro::Task<ApiResponse<UserApi::Json>> UserApi::resendVerification(
    QString userId, QString verificationMode, QString verificationType)
{
    Json body = Json::object();
    body["userId"] = userId.toStdString();
    body["verificationMode"] = verificationMode.toStdString();
    body["verificationType"] = verificationType.toStdString();
    body["scope"] = kScope;
    return m_api->post(basePath() + QStringLiteral("/auth/v1/send-security-code"), std::move(body));
}

QCoro::Task<ApiResponse<UserApi::Json>> UserApi::verifyCode(
    QString code, QString userId, QString verificationMode, QString verificationType)
{
    Json body = Json::object();
    body["code"] = code.toStdString();
    body["userId"] = userId.toStdString();
    body["verificationMode"] = verificationMode.toStdString();
    body["verificationType"] = verificationType.toStdString();
    body["scope"] = kScope;
    return m_api->post(basePath() + QStringLiteral("/auth/v1/verify-security-code"), std::move(body));
}

QCoro::Task<ApiResponse<AccessDescriptor>> UserApi::getAccessDescriptor(
    std::optional<QString> entity, std::optional<QString> entityId)
{
    return m_api->get(accessDescriptorPath(entity, entityId), AccessDescriptor::reader());
}

} // namespace halvo
