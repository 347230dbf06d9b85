/*
 * Chooses the title, message and glyph of the notice from the kind alone, so one signal covers all
 * three, and tracks the page width that decides on the drawer.
 */
#include "shell/navigation/facilityscreenstate.h"

namespace halvo {

void FacilityScreenState::setKind(Kind kind)
{
    if (m_kind == kind)
        return;
    m_kind = kind;
    emit kindChanged();
}

QString FacilityScreenState::title() const
{
    return m_kind == Pharmacies ? QStringLiteral("Pharmacies") : QStringLiteral("Clinics");
}

QString FacilityScreenState::message() const
{
    return m_kind == Pharmacies ? QStringLiteral("Pharmacy services are not available yet.")
                                : QStringLiteral("Clinic services are not available yet.");
}

QString FacilityScreenState::icon() const
{
    return m_kind == Pharmacies ? QStringLiteral("pharmacy") : QStringLiteral("medical-bag");
}

void FacilityScreenState::setAvailableWidth(qreal width)
{
    // The comparison is relative, so rounding noise, such as 600 against 600.0000000001, raises no
    // signal.
    if (qFuzzyCompare(m_width, width))
        return;
    m_width = width;
    emit availableWidthChanged();
}

} // namespace halvo
