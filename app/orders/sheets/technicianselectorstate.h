/*
 * Specialises the agent selector for technicians by replacing its three texts and its loading
 * step, leaving the rest to the base class.
 */
#pragma once

#include "orders/sheets/agentselectorstate.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace halvo {

// The lab's field technicians to pick one from.
class TechnicianSelectorState : public halvo::AgentSelectorState {
    Q_OBJECT
    QML_ELEMENT

public:
    explicit TechnicianSelectorState(QObject *parent = nullptr)
        : AgentSelectorState(parent)
    {
    }
    QString title() const override { return QStringLiteral("Select Technician"); }
    QString emptyText() const override { return QStringLiteral("No technicians available"); }
    QString failureText() const override { return QStringLiteral("Failed to load technicians"); }

protected:
    // The API object is passed in and the method is const, so this override only chooses the
    // request.
    QCoro::Task<QList<Option>> load(UserApi &api, QString labId) const override;
};

} // namespace halvo
