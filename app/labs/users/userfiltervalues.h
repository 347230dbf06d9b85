#pragma once

// The list settings of the lab users screen that its filter panel edits (one role, one status,
// the sort field and order), and what the panel opens with: those values and the server's option
// lists.

#include "domain/option.h"

#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace halvo {

struct UserFilterValues {
    Q_GADGET
    QML_VALUE_TYPE(userFilterValues)
    // Empty when none is set.
    Q_PROPERTY(QString role READ roleText CONSTANT FINAL)
    Q_PROPERTY(QString status READ statusText CONSTANT FINAL)
    Q_PROPERTY(QString sortField READ sortFieldText CONSTANT FINAL)
    Q_PROPERTY(QString sortOrder MEMBER sortOrder FINAL)

public:
    std::optional<QString> role;
    std::optional<QString> status;
    std::optional<QString> sortField;
    QString sortOrder = QStringLiteral("asc");

    QString roleText() const { return role.value_or(QString()); }
    QString statusText() const { return status.value_or(QString()); }
    QString sortFieldText() const { return sortField.value_or(QString()); }

    bool operator==(const UserFilterValues &) const = default;
};

struct UserFilterSetup {
    Q_GADGET
    QML_VALUE_TYPE(userFilterSetup)

public:
    UserFilterValues values;
    List<EntityOption> options;

    bool operator==(const UserFilterSetup &) const = default;
};

} // namespace halvo
