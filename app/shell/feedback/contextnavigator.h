#pragma once

// "The navigator of a view": closes what the view lies in. Inside a popup of the presenter (a
// dialog, a sheet, a filter panel) that popup closes with the value; elsewhere the router's top
// page is popped and hands the value to whoever pushed it (Router::pushPage).
//
//     Button { text: qsTr("Apply"); onClicked: Navigator.pop(state.filter) }    // QML
//     ToolButton { onClicked: Navigator.maybePop() }                            // no answer
//     ContextNavigator::popFrom(m_view, QVariant::fromValue(order));            // C++

#include <QObject>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

namespace halvo {

class PresentationRequest;

class ContextNavigator : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(Navigator)
    QML_UNCREATABLE("Navigator is an attached object: Navigator.pop(value)")
    QML_ATTACHED(halvo::ContextNavigator)

public:
    explicit ContextNavigator(QObject *attachee);
    static ContextNavigator *qmlAttachedProperties(QObject *object);

    // Closes the popup around the view with `value`, or pops the router's page handing it
    // `value`. False when there was nothing to close.
    Q_INVOKABLE bool pop(const QVariant &value = {});
    // Closes the same with no answer, if it may.
    Q_INVOKABLE bool maybePop();

    static bool popFrom(QObject *context, const QVariant &value = {});
    static bool maybePopFrom(QObject *context);
    // The open popup around the context, or null.
    static PresentationRequest *enclosingPopup(QObject *context);

private:
    QObject *m_attachee;
};

} // namespace halvo
