#pragma once

// The floating messages of the lab, lab user and catalogue screens: the rounded icon-and-message
// toast, green with a success icon for a success and in the theme's error colour with an alert
// icon for a failure. One call for both, from a state class that holds its view:
//
//   FloatingMessage::show(m_view, response.message, response.success);
//   FloatingMessage::show(m_view, QStringLiteral("An error occurred: ") + text, false);

#include "shell/feedback/toast.h"

#include <QString>

class QObject;

namespace halvo {

struct SemanticColors;

namespace FloatingMessage {

// The toast of a message in a colour set.
Toast toast(const QString &text, bool success, const SemanticColors &colors);
// Shows it over the context's page, in the colours of the theme in force.
void show(QObject *context, const QString &text, bool success);

} // namespace FloatingMessage

} // namespace halvo
