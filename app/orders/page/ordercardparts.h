#pragma once

// Pieces shared by the order page's patient, address and agent cards: a labelled row and the
// look-ups of what the server allows on the order now.

#include "domain/laborder.h"
#include "shell/icons/appicon.h"

#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace halvo {

// A row of a card: label, value and the row's icon.
struct OrderCardRow {
    Q_GADGET
    QML_VALUE_TYPE(orderCardRow)
    Q_PROPERTY(QString key MEMBER key CONSTANT FINAL)
    Q_PROPERTY(QString label MEMBER label CONSTANT FINAL)
    Q_PROPERTY(QString value MEMBER value CONSTANT FINAL)
    Q_PROPERTY(halvo::AppIconData icon MEMBER icon CONSTANT FINAL)
public:
    QString key;
    QString label;
    QString value;
    AppIconData icon;
};

namespace OrderAllowed {

// The first enabled action with this code; a missing list counts as empty.
std::optional<LabOrderAction> action(const LabOrderItem &order, const QString &code);
// The first allowed event with this code (events carry no enabled flag).
std::optional<LabOrderEvent> event(const LabOrderItem &order, const QString &code);
// A text member of the action's payload; none when absent, not text or empty.
std::optional<QString> payloadText(const LabOrderAction &action, const char *key);

} // namespace OrderAllowed

} // namespace halvo
