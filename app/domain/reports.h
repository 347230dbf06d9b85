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
};

// Instantiated in reports.cpp.
extern template class Record<LabReport, LabReport::Fields>;
extern template class Record<Refund, Refund::Fields>;

} // namespace halvo
