#pragma once

// The filter and sort panel of the labs directory: the account and verification status on a
// "Filter" tab, the sort field and order on a "Sort" tab (sections of FilterPanelState).

#include "labs/labfiltervalues.h"
#include "shell/common/filterpanelstate.h"

#include <QColor>
#include <QtQml/qqmlregistration.h>

namespace halvo {

class LabFilterState : public halvo::FilterPanelState {
    Q_OBJECT
    QML_ELEMENT
    // The directory's values when the panel opened; setting them starts the working copies.
    Q_PROPERTY(halvo::LabFilterValues initial READ initial WRITE setInitial NOTIFY initialChanged FINAL)

public:
    explicit LabFilterState(QObject *parent = nullptr);

    LabFilterValues initial() const { return m_initial; }
    void setInitial(const LabFilterValues &values);
    LabFilterValues working() const { return values(); }
    // What "Apply" hands back: the working copies.
    LabFilterValues values() const;

    using FilterPanelState::sortFieldLabel;
    // "All" for none; the verification option's label; "Unknown" for any other code.
    static QString statusLabel(const std::optional<QString> &code);
    // The sort option's label of a field; "Name" when none matches.
    static QString sortFieldLabel(const std::optional<QString> &field);
    // The status colour (grey for an unknown code) and icon (the icon set's default glyph).
    static QColor statusColor(const QString &code);
    static AppIconData statusIcon(const QString &code);
    // An account option's value as the working value: "true" yes, "false" no, anything else none.
    static std::optional<bool> accountValue(const QString &value) { return flagOf(value); }

signals:
    void initialChanged();

protected:
    QList<Section> sections() const override;
    QVariant appliedValue() const override { return QVariant::fromValue(values()); }

private:
    LabFilterValues m_initial;
};

} // namespace halvo
