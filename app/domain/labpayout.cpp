/*
 * Binds two payout records to their JSON names: the configuration with its verification results,
 * and the smaller body that sets the account. Six account keys, from payoutMethod to upiId, stand
 * in both lists, so a renamed key has to change in both.
 */
#include "domain/labpayout.h"
#include "domain/recordimpl.h"

namespace halvo {

// No field is marked orDefault, and labId is the only member that is not optional. An absent value
// therefore stays visible as absent: no pennyDropAmount is not the same as an amount of 0.
HALVO_RECORD(LabPayoutConfig, field("id", &F::id), field("labId", &F::labId), field("labName", &F::labName),
    field("payoutMethod", &F::payoutMethod), field("accountNumber", &F::accountNumber),
    field("ifscCode", &F::ifscCode), field("accountHolderName", &F::accountHolderName),
    field("accountType", &F::accountType), field("upiId", &F::upiId),
    field("verificationStatus", &F::verificationStatus),
    field("verificationReference", &F::verificationReference),
    field("verificationMessage", &F::verificationMessage), field("verifiedAt", &F::verifiedAt),
    field("verifiedBy", &F::verifiedBy), field("verifierName", &F::verifierName),
    field("pennyDropUtr", &F::pennyDropUtr), field("pennyDropAmount", &F::pennyDropAmount),
    field("pennyDropInitiatedAt", &F::pennyDropInitiatedAt),
    field("pennyDropCompletedAt", &F::pennyDropCompletedAt), field("bankResponseName", &F::bankResponseName),
    field("bankResponseIfsc", &F::bankResponseIfsc), field("bankResponseAccount", &F::bankResponseAccount),
    field("nameMatchResult", &F::nameMatchResult), field("nameMatchScore", &F::nameMatchScore),
    field("active", &F::active), field("createdAt", &F::createdAt), field("updatedAt", &F::updatedAt))

HALVO_RECORD(LabPayoutUpdateRequest, field("payoutMethod", &F::payoutMethod),
    field("accountNumber", &F::accountNumber), field("ifscCode", &F::ifscCode),
    field("accountHolderName", &F::accountHolderName), field("accountType", &F::accountType),
    field("upiId", &F::upiId), field("consentObtained", &F::consentObtained))

} // namespace halvo
