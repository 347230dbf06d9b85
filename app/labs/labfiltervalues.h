#pragma once

// The four list settings of the labs directory that its filter panel edits: the account status
// (yes, no or none), the verification status code, the sort field and the sort order.

#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace halvo {

struct LabFilterValues {
    Q_GADGET
    QML_VALUE_TYPE(labFilterValues)
    // true, false or null.
    Q_PROPERTY(QVariant active READ activeValue CONSTANT FINAL)
    // Empty when none is set.
    Q_PROPERTY(QString status READ statusText CONSTANT FINAL)
    Q_PROPERTY(QString sortField READ sortFieldText CONSTANT FINAL)
    Q_PROPERTY(QString sortOrder MEMBER sortOrder FINAL)

public:
    std::optional<bool> active;
    std::optional<QString> status;
    std::optional<QString> sortField;
    QString sortOrder = QStringLiteral("asc");

    QVariant activeValue() const { return active ? QVariant(*active) : QVariant::fromValue(nullptr); }
    QString statusText() const { return status.value_or(QString()); }
    QString sortFieldText() const { return sortField.value_or(QString()); }

    bool operator==(const LabFilterValues &) const = default;
};

} // namespace halvo
