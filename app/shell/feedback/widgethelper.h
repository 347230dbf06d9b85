#pragma once

// The presentation helpers that screens call instead of building their own transient views. The
// "context" is the calling view (an item, or an object below one): its window's presenter shows
// the popup, and its media size (the page area inside the shell, else the window) picks the form.
//
// From a state class that holds its view (`QPointer<QQuickItem> m_view`):
//
//     WidgetHelper::showToast(m_view, response.message, QStringLiteral("success"));
//
//     auto asking = WidgetHelper::confirmAction(m_view, QStringLiteral("Cancel order"),
//         QStringLiteral("Are you sure?"));
//     const std::optional<bool> yes = co_await std::move(asking);
//     if (!self || yes != true)        // go on only on a yes
//         co_return;
//
//     WidgetHelper::showBottomSheetOrDialog(
//         PresentedContent::ofView(QStringLiteral("InternalNoteSheet"), {{"orderId", id}}), m_view);
//
// From QML (the singleton WidgetHelper):
//
//     WidgetHelper.showToast(root, qsTr("Saved"), "success")
//     WidgetHelper.confirmAction(root, title, message, yes => { if (yes === true) state.go() })
//     WidgetHelper.showBottomSheetOrDialog(noteSheet, root)     // noteSheet: a Component
//
// Content closes its popup with `Navigator.pop()` (contextnavigator.h).

#include "shell/feedback/presentationrequest.h"
#include "shell/feedback/toast.h"

#include <QCoro/QCoroTask>
#include <QJSValue>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

class QQmlComponent;

namespace halvo {

class WidgetHelper {
public:
    // Widths above this show a form as a dialog; this width and narrower as a bottom sheet.
    static constexpr double dialogAboveWidth = 600;

    enum class FormPresentation { Dialog, BottomSheet };
    static FormPresentation formPresentationFor(double width);

    static QString cancelText() { return QStringLiteral("Cancel"); }
    static QString confirmText() { return QStringLiteral("Confirm"); }

    // Shows `message` as a toast docked at the bottom of the context's page frame, coloured by
    // `type` (Toast::typeBackground), for the standard time: over the page, or over the popups
    // when the context lies in one. Returns at once.
    static void showToast(QObject *context, const QString &message, const QString &type);
    // Shows a toast of the screen's own look (Toast::floating, ...).
    static void showToast(QObject *context, const Toast &toast);

    // Asks "Cancel"/"Confirm" in a modal dialog: true, false, or none when it was closed another
    // way (a tap outside, Escape, back). The caller goes on only on true.
    static QCoro::Task<std::optional<bool>> confirmAction(QObject *context, QString title, QString message);

    // Presents `child` as a dialog (700 by 600, at least 50 from the window's edges) when the
    // context is wider than 600, else as a bottom sheet as high as its content. Returns at once;
    // the caller learns of the end only through what it gave `child`.
    static void showBottomSheetOrDialog(PresentedContent child, QObject *context);

    // Shows a request on the context's presenter; answers none at once when there is none.
    static void present(PresentationRequest *request, QObject *context);
};

// WidgetHelper for QML.
class WidgetHelperQml : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(WidgetHelper)
    QML_SINGLETON
    Q_PROPERTY(QString cancelText READ cancelText CONSTANT FINAL)
    Q_PROPERTY(QString confirmText READ confirmText CONSTANT FINAL)

public:
    using QObject::QObject;

    static QString cancelText() { return WidgetHelper::cancelText(); }
    static QString confirmText() { return WidgetHelper::confirmText(); }

    Q_INVOKABLE void showToast(QObject *context, const QString &message, const QString &type);
    Q_INVOKABLE void showFloatingToast(QObject *context, const QString &message, const QColor &background,
        const halvo::AppIconData &icon, const QColor &foreground, int durationMs);
    // Calls `onAnswer` with true, false or undefined.
    Q_INVOKABLE void confirmAction(
        QObject *context, const QString &title, const QString &message, const QJSValue &onAnswer);
    Q_INVOKABLE void showBottomSheetOrDialog(QQmlComponent *child, QObject *context);
    Q_INVOKABLE int formPresentationFor(double width) const
    {
        return static_cast<int>(WidgetHelper::formPresentationFor(width));
    }
};

} // namespace halvo
