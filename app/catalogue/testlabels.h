#pragma once

// The labels that the single test page shows for the clinical enumerations of a test, one per
// value, looked up by the value's wire string.
//
//   TestLabels::label(ETestSubType::ct);            // "CT Scan"
//   TestLabels::label(EContraindication::asthma);    // "Asthma"

#include "domain/enums.h"

#include <QString>

namespace halvo::TestLabels {

QString label(ELabOrderWorkflowType value);
QString label(ETestSubType value);
QString label(EContrastType value);
QString label(EPregnancySafety value);
QString label(EReportFormat value);
QString label(EConsentType value);
QString label(EContraindication value);

} // namespace halvo::TestLabels
