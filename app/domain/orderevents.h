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
    const QString &event() const { return d.event; }
    const QString &targetScope() const { return d.targetScope; }
    const QString &label() const { return d.label; }
    const std::optional<QString> &description() const { return d.description; }
    const QString &icon() const { return d.icon; }
    const QString &color() const { return d.color; }
    const QString &actionType() const { return d.actionType; }
    bool requiresRemarks() const { return d.requiresRemarks; }
    const std::optional<QString> &remarksPrompt() const { return d.remarksPrompt; }
    qint64 displayOrder() const { return d.displayOrder; }
    bool requiresConfirmation() const { return d.requiresConfirmation; }
    const std::optional<QString> &confirmationTitle() const { return d.confirmationTitle; }
    const std::optional<QString> &confirmationMessage() const { return d.confirmationMessage; }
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
    const QString &action() const { return d.action; }
    const QString &targetScope() const { return d.targetScope; }
    const QString &label() const { return d.label; }
    const std::optional<QString> &description() const { return d.description; }
    const QString &icon() const { return d.icon; }
    const QString &color() const { return d.color; }
    const QString &actionType() const { return d.actionType; }
    const QString &category() const { return d.category; }
    const std::optional<JsonObject> &payload() const { return d.payload; }
    bool enabled() const { return d.enabled; }
    const std::optional<QString> &disabledReason() const { return d.disabledReason; }
    qint64 displayOrder() const { return d.displayOrder; }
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
    const QString &title() const { return d.title; }
    const std::optional<QString> &subtitle() const { return d.subtitle; }
    const QString &status() const { return d.status; }
    const std::optional<DateTime> &timestamp() const { return d.timestamp; }
    const std::optional<QString> &icon() const { return d.icon; }
    const std::optional<QString> &iconFamily() const { return d.iconFamily; }
    const std::optional<QString> &color() const { return d.color; }
    const std::optional<qint64> &order() const { return d.order; }
    const std::optional<JsonObject> &metadata() const { return d.metadata; }
};

// Instantiated in orderevents.cpp.
extern template class Record<LabOrderEvent, LabOrderEvent::Fields>;
extern template class Record<LabOrderAction, LabOrderAction::Fields>;
extern template class Record<OrderTimelineEntry, OrderTimelineEntry::Fields>;

} // namespace halvo
