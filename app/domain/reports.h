#pragma once

// The report files and the refunds of an order.

#include "domain/files.h"

namespace halvo {

struct LabReportFields {
    QString id;
    File file;
    std::optional<List<QString>> items; // labTestIds of the lines the report covers
    bool isPartial = false; // travels as "partial"
    std::optional<DateTime> dateCreated;
};
class LabReport final : public Record<LabReport, LabReportFields> {
public:
    using Record::Record;
    const QString &id() const { return d.id; }
    const File &file() const { return d.file; }
    const std::optional<List<QString>> &items() const { return d.items; }
    bool isPartial() const { return d.isPartial; }
    const std::optional<DateTime> &dateCreated() const { return d.dateCreated; }
};

struct RefundFields {
    QString refundId;
    std::optional<QString> paymentId;
    std::optional<QString> entity;
    std::optional<QString> paymentGateway;
    std::optional<QString> paymentOption;
    QString status;
    double amount = 0;
    std::optional<JsonObject> checkoutOptions;
};
class Refund final : public Record<Refund, RefundFields> {
public:
    using Record::Record;
    const QString &refundId() const { return d.refundId; }
    const std::optional<QString> &paymentId() const { return d.paymentId; }
    const std::optional<QString> &entity() const { return d.entity; }
    const std::optional<QString> &paymentGateway() const { return d.paymentGateway; }
    const std::optional<QString> &paymentOption() const { return d.paymentOption; }
    const QString &status() const { return d.status; }
    double amount() const { return d.amount; }
    const std::optional<JsonObject> &checkoutOptions() const { return d.checkoutOptions; }
};

// Instantiated in reports.cpp.
extern template class Record<LabReport, LabReport::Fields>;
extern template class Record<Refund, Refund::Fields>;

} // namespace halvo
