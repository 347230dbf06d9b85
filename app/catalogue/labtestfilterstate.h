#pragma once

// The filter and sort panel of a lab's test catalogue: the mapping state and department on a
// "Filter" tab, the service types on a "Service" tab, the sort field and order on a "Sort" tab
// (sections of FilterPanelState).

#include "catalogue/labtestfiltervalues.h"
#include "shell/common/filterpanelstate.h"

#include <QColor>
#include <QtQml/qqmlregistration.h>

namespace halvo {

class LabTestFilterState : public halvo::FilterPanelState {
    Q_OBJECT
    QML_ELEMENT
    // The list's values when the panel opened; setting them starts the working copies.
    Q_PROPERTY(halvo::LabTestFilterValues initial READ initial WRITE setInitial NOTIFY initialChanged FINAL)
    // The fixed colours of the department and service type headings.
    Q_PROPERTY(QColor departmentTint READ departmentTint CONSTANT FINAL)
    Q_PROPERTY(QColor serviceTint READ serviceTint CONSTANT FINAL)

public:
    explicit LabTestFilterState(QObject *parent = nullptr);

    LabTestFilterValues initial() const { return m_initial; }
    void setInitial(const LabTestFilterValues &values);
    // What "Apply" hands back.
    LabTestFilterValues values() const;

    // The label of the sort field; "Name" when none is set or none has that value.
    static QString sortFieldLabel(const std::optional<QString> &field);
    static QColor departmentTint();
    static QColor serviceTint();

signals:
    void initialChanged();

protected:
    QList<Section> sections() const override;
    QVariant appliedValue() const override { return QVariant::fromValue(values()); }

private:
    LabTestFilterValues m_initial;
};

} // namespace halvo
