#pragma once

// The account to which the platform pays a lab out, its verification, and the body that sets it.

#include "domain/enums.h"
#include "domain/recordkit.h"

namespace halvo {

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
    std::optional<qint64> nameMatchScore;
    std::optional<bool> active;
    std::optional<QString> createdAt;
    std::optional<QString> updatedAt;
};

class LabPayoutConfig final : public Record<LabPayoutConfig, LabPayoutConfigFields> {
public:
    using Record::Record;
    const std::optional<qint64> &id() const { return d.id; }
    const QString &labId() const { return d.labId; }
    const std::optional<QString> &labName() const { return d.labName; }
    const std::optional<EPayoutMethod> &payoutMethod() const { return d.payoutMethod; }
    const std::optional<QString> &accountNumber() const { return d.accountNumber; }
    const std::optional<QString> &ifscCode() const { return d.ifscCode; }
    const std::optional<QString> &accountHolderName() const { return d.accountHolderName; }
    const std::optional<QString> &accountType() const { return d.accountType; }
    const std::optional<QString> &upiId() const { return d.upiId; }
    const std::optional<EPayoutVerificationStatus> &verificationStatus() const
    {
        return d.verificationStatus;
    }
    const std::optional<QString> &verificationReference() const { return d.verificationReference; }
    const std::optional<QString> &verificationMessage() const { return d.verificationMessage; }
    const std::optional<QString> &verifiedAt() const { return d.verifiedAt; }
    const std::optional<QString> &verifiedBy() const { return d.verifiedBy; }
    const std::optional<QString> &verifierName() const { return d.verifierName; }
    const std::optional<QString> &pennyDropUtr() const { return d.pennyDropUtr; }
    const std::optional<double> &pennyDropAmount() const { return d.pennyDropAmount; }
    const std::optional<QString> &pennyDropInitiatedAt() const { return d.pennyDropInitiatedAt; }
    const std::optional<QString> &pennyDropCompletedAt() const { return d.pennyDropCompletedAt; }
    const std::optional<QString> &bankResponseName() const { return d.bankResponseName; }
    const std::optional<QString> &bankResponseIfsc() const { return d.bankResponseIfsc; }
    const std::optional<QString> &bankResponseAccount() const { return d.bankResponseAccount; }
    const std::optional<QString> &nameMatchResult() const { return d.nameMatchResult; }
    const std::optional<qint64> &nameMatchScore() const { return d.nameMatchScore; }
    const std::optional<bool> &active() const { return d.active; }
    const std::optional<QString> &createdAt() const { return d.createdAt; }
    const std::optional<QString> &updatedAt() const { return d.updatedAt; }
};

struct LabPayoutUpdateRequestFields {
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
    friend class Record<LabPayoutUpdateRequest, LabPayoutUpdateRequestFields>;
    using Record::fromJson;
    using Record::reader;

public:
    using Record::Record;
    EPayoutMethod payoutMethod() const { return d.payoutMethod; }
    const std::optional<QString> &accountNumber() const { return d.accountNumber; }
    const std::optional<QString> &ifscCode() const { return d.ifscCode; }
    const std::optional<QString> &accountHolderName() const { return d.accountHolderName; }
    const std::optional<QString> &accountType() const { return d.accountType; }
    const std::optional<QString> &upiId() const { return d.upiId; }
    bool consentObtained() const { return d.consentObtained; }
};

extern template class Record<LabPayoutConfig, LabPayoutConfig::Fields>;
extern template class Record<LabPayoutUpdateRequest, LabPayoutUpdateRequest::Fields>;

} // namespace halvo
