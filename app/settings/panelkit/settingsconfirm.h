#pragma once

// The confirmation dialog of the settings panels: an optional icon and title, the question, a
// "Cancel" button and a filled button in the given colour. True only when that button was
// pressed; "Cancel", Escape or a press outside answer false.
//
//   auto asking = SettingsConfirm::ask(self->view(), {.title = ..., .message = ...,
//       .confirmText = QStringLiteral("Delete"), .confirmColor = FixedColors::red});
//   const bool yes = co_await std::move(asking);
//   if (!self || !yes) co_return;

#include <QColor>
#include <QCoro/QCoroTask>
#include <QString>
#include <QVariantMap>

class QObject;

namespace halvo::SettingsConfirm {

struct Question {
    QString title;
    QString message;
    QString confirmText;
    QColor confirmColor;
    // A glyph of the Lucide font before the title, in iconColor; 0 for none.
    char32_t icon = 0;
    QColor iconColor;
};

// The dialog's name in the module, and its properties for a question.
QString viewName();
QVariantMap properties(const Question &question);

// Shows the question over the context's window; answers false at once when nothing can show it.
QCoro::Task<bool> ask(QObject *context, Question question);

} // namespace halvo::SettingsConfirm
