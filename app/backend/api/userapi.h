#pragma once

#include "backend/apiservice.h"
#include "backend/loginresponse.h"
#include "domain/accessdescriptor.h"
#include "domain/option.h"
#include "domain/searchresponse.h"
#include "domain/user.h"

#include <QCoro/QCoroTask>

#include <memory>
#include <optional>

namespace halvo {

// Instantiated with their field tables.
extern template class Record<LoginResponse, LoginResponse::Fields>;
extern template class Record<SearchResponse, SearchResponse::Fields>;
extern template class Record<EntityOption, EntityOption::Fields>;

// The user service: sign-out, sign-up, verification codes, password recovery, the access
// descriptor and the management of a lab's users. Its own operations sit under the fixed base
// "/user"; user management takes its paths from the endpoint table (service "user").
// Identifiers put into a path or a query are percent-encoded.
class UserApi {
public:
    using Json = ApiService::Json;

    UserApi();
    explicit UserApi(std::shared_ptr<ApiService> api);

    static QString basePath() { return QStringLiteral("/user"); }

    // Bodies as given: {"username", "password", "scope"} and {"refreshToken", "scope"}.
    QCoro::Task<ApiResponse<LoginResponse>> login(Json body);
    QCoro::Task<ApiResponse<LoginResponse>> refreshToken(Json body);
    QCoro::Task<ApiResponse<Json>> logout();
    QCoro::Task<ApiResponse<User>> signup(Json body);
    QCoro::Task<ApiResponse<User>> createProviderUser(Json body);
    QCoro::Task<ApiResponse<User>> updateProviderUser(QString userId, Json body);
    QCoro::Task<ApiResponse<Json>> deleteProviderUser(QString userId);
    QCoro::Task<ApiResponse<SearchResponse>> getUsers(Json searchBody);

    // List operations: throw ApiError "Error fetching data" on any failure.
    QCoro::Task<QList<EntityOption>> getOptions();
    QCoro::Task<QList<Option>> getVerificationModes();
    // Without a user the path carries no query, whatever the verification type.
    QCoro::Task<QList<Verification>> getPendingVerifications(
        std::optional<QString> userId = std::nullopt, std::optional<QString> verificationType = std::nullopt);
    QCoro::Task<QList<Option>> getPhlebotomists(QString labId);
    QCoro::Task<QList<Option>> getTechnicians(QString labId);

    QCoro::Task<ApiResponse<Json>> validatePrinciple(QString principle, QString verificationMode);
    // With a user: the recovery path; without one: the signed-in path, "userId" null.
    QCoro::Task<ApiResponse<Json>> updatePassword(
        QString password, std::optional<QString> userId = std::nullopt);
    QCoro::Task<ApiResponse<Json>> resendVerification(
        QString userId, QString verificationMode, QString verificationType);
    QCoro::Task<ApiResponse<Json>> verifyCode(
        QString code, QString userId, QString verificationMode, QString verificationType);

    // The user's descriptor, or one entity's when entity and entityId are given; empty values
    // are left out of the query.
    QCoro::Task<ApiResponse<AccessDescriptor>> getAccessDescriptor(
        std::optional<QString> entity = std::nullopt, std::optional<QString> entityId = std::nullopt);

    // "/user/v1/access", with the form-encoded query of the values that are present and not empty.
    static QString accessDescriptorPath(
        const std::optional<QString> &entity, const std::optional<QString> &entityId);
    // application/x-www-form-urlencoded: unreserved characters kept, a space as "+".
    static QString formEncode(const QString &value);

private:
    // The endpoint table's path of a user-management operation; "null" when it is unknown.
    static QString operation(const char *name);

    std::shared_ptr<ApiService> m_api;
};

} // namespace halvo
