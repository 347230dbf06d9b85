/*
 * Keeps what can be read about a payout account apart from what can be written. LabPayoutConfig
 * holds the account together with the state of its verification, while LabPayoutUpdateRequest has
 * just the account members and a consent flag, so verification values cannot be sent through it.
 */
#pragma once

// The account to which the platform pays a lab out, its verification, and the body that sets it.

#include "domain/enums.h"
#include "domain/recordkit.h"

namespace halvo {

// Everything but labId is optional, so test a member for a value before using it.
struct LabPayoutConfigFields {
    std::optional<qint64> id;
    QString labId;
    std::optional<QString> labName;
    std::optional<EPayoutMethod> payoutMethod;
    std::optional<QString> accountNumber;
    std::optional<QString> ifscCode;
    std::optional<QString> accountHolderName;
    std::optional<QString> accountType;
    std::optional<QString> upiId;
    std::optional<EPayoutVerificationStatus> verificationStatus;
    std::optional<QString> verificationReference;
    std::optional<QString> verificationMessage;
    std::optional<QString> verifiedAt;
    std::optional<QString> verifiedBy;
    std::optional<QString> verifierName;
    std::optional<QString> pennyDropUtr;
    std::optional<double> pennyDropAmount;
    std::optional<QString> pennyDropInitiatedAt;
    std::optional<QString> pennyDropCompletedAt;
    std::optional<QString> bankResponseName;
    std::optional<QString> bankResponseIfsc;
    std::optional<QString> bankResponseAccount;
    std::optional<QString> nameMatchResult;
    // A whole number, while pennyDropAmount above can have a fraction.
    std::optional<qint64> nameMatchScore;
    std::optional<bool> active;
    std::optional<QString> createdAt;
    std::optional<QString> updatedAt;
};

class LabPayoutConfig final : public Record<LabPayoutConfig, LabPayoutConfigFields> {
public:
    using Record::Record;
};

struct LabPayoutUpdateRequestFields {
    // Starts as BANK, so a request for another method has to set it.
    EPayoutMethod payoutMethod = EPayoutMethod::BANK;
    std::optional<QString> accountNumber;
    std::optional<QString> ifscCode;
    std::optional<QString> accountHolderName;
    std::optional<QString> accountType;
    std::optional<QString> upiId;
    bool consentObtained = true;
};

// Only ever written: no reader.
class LabPayoutUpdateRequest final : public Record<LabPayoutUpdateRequest, LabPayoutUpdateRequestFields> {
    // The using lines below stand in the private part, which stops outside code from calling
    // fromJson or reader on this type. The friendship lets the base template still reach those
    // names through the derived class.
    friend class Record<LabPayoutUpdateRequest, LabPayoutUpdateRequestFields>;
    using Record::fromJson;
    using Record::reader;

public:
    using Record::Record;
};

// Keeps including sources from instantiating the template's members themselves; they link to the
// definitions instantiated elsewhere.
extern template class Record<LabPayoutConfig, LabPayoutConfig::Fields>;
extern template class Record<LabPayoutUpdateRequest, LabPayoutUpdateRequest::Fields>;

} // namespace halvo
