/*
 * Specialises the agent selector for phlebotomists by overriding its title, its empty and failure
 * texts and the loading of its options.
 */
#pragma once

#include "orders/sheets/agentselectorstate.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace halvo {

// The lab's phlebotomists to pick one from.
class PhlebotomistSelectorState : public halvo::AgentSelectorState {
    Q_OBJECT
    QML_ELEMENT

public:
    explicit PhlebotomistSelectorState(QObject *parent = nullptr)
        : AgentSelectorState(parent)
    {
    }
    QString title() const override { return QStringLiteral("Select Phlebotomist"); }
    QString emptyText() const override { return QStringLiteral("No phlebotomists available"); }
    QString failureText() const override { return QStringLiteral("Failed to load phlebotomists"); }

protected:
    // Being const, it hands the list back as the task's result instead of storing it here.
    QCoro::Task<QList<Option>> load(UserApi &api, QString labId) const override;
};

} // namespace halvo
