#pragma once

// What the server lets the user do with an order, and the order's timeline: workflow events,
// utility actions and timeline steps.

#include "domain/recordkit.h"

namespace halvo {

struct LabOrderEventFields {
    QString event;
    QString targetScope;
    QString label;
    std::optional<QString> description;
    QString icon;
    QString color;
    QString actionType;
    bool requiresRemarks = false;
    std::optional<QString> remarksPrompt;
    qint64 displayOrder = 0;
    bool requiresConfirmation = false;
    std::optional<QString> confirmationTitle;
    std::optional<QString> confirmationMessage;
};
// A workflow event that the user may perform now, with its button and dialog texts.
class LabOrderEvent final : public Record<LabOrderEvent, LabOrderEventFields> {
public:
    using Record::Record;
};

struct LabOrderActionFields {
    QString action;
    QString targetScope;
    QString label;
    std::optional<QString> description;
    QString icon;
    QString color;
    QString actionType;
    QString category;
    std::optional<JsonObject> payload;
    bool enabled = false;
    std::optional<QString> disabledReason;
    qint64 displayOrder = 0;
};
// A utility action offered on an order; its parameters travel in a free-form payload.
class LabOrderAction final : public Record<LabOrderAction, LabOrderActionFields> {
public:
    using Record::Record;
};

struct OrderTimelineEntryFields {
    QString title;
    std::optional<QString> subtitle;
    QString status;
    std::optional<DateTime> timestamp;
    std::optional<QString> icon;
    std::optional<QString> iconFamily;
    std::optional<QString> color;
    std::optional<qint64> order; // travels as "orderSequence"
    std::optional<JsonObject> metadata;
};
// One step of an order's timeline with its display hints.
class OrderTimelineEntry final : public Record<OrderTimelineEntry, OrderTimelineEntryFields> {
public:
    using Record::Record;
};

// Instantiated in orderevents.cpp.
extern template class Record<LabOrderEvent, LabOrderEvent::Fields>;
extern template class Record<LabOrderAction, LabOrderAction::Fields>;
extern template class Record<OrderTimelineEntry, OrderTimelineEntry::Fields>;

} // namespace halvo
