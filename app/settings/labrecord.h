#pragma once

// A lab record handed from the settings page to a panel through QML (QML: labRecord): the
// record, or none.
//
//   properties.insert("lab", QVariant::fromValue(LabRecord(lab)));   // the page
//   required property labRecord lab                                 // the panel's view

#include "domain/lab.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace halvo {

class LabRecord {
    Q_GADGET
    QML_VALUE_TYPE(labRecord)
    Q_PROPERTY(bool present READ present CONSTANT FINAL)

public:
    LabRecord() = default;
    explicit LabRecord(Lab lab)
        : m_lab(std::move(lab))
    {
    }

    bool present() const { return m_lab.has_value(); }
    const std::optional<Lab> &lab() const { return m_lab; }

    bool operator==(const LabRecord &) const = default;

private:
    std::optional<Lab> m_lab;
};

} // namespace halvo
