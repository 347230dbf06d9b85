#pragma once

// What the program tells assistive technology (a screen reader over AT-SPI), kept to what it can
// use. The filter is installed once for the process, before the first view loads
// (AppModule::prepareEngine).
//
// An item outside every window is in no accessibility tree, and its events are dropped. Those
// are also the events Qt 6.4 sends from an item's own destructor: QQuickItem::~QQuickItem takes
// the item out of its parent, which changes its visibility when the parent was hidden (the list
// of a closed combo box's popup, a hidden page of a stack), and a listening bridge then asks the
// half-destroyed control for its role and state, which crashes the program.

class QAccessibleEvent;
class QObject;
class QQmlContext;

namespace halvo {

class AccessibleEvents {
public:
    // Puts the filter before whatever took the events so far: a handler installed earlier, else
    // the platform's bridge. Idempotent.
    static void install();
    // Whether an event is told to assistive technology.
    static bool passes(const QAccessibleEvent *event);
    // Hands an event to the platform's bridge, past every installed handler.
    static void toPlatform(QAccessibleEvent *event);
    // The `Accessible` attached object of `item` (made if it has none yet), the type found among
    // the imports of `context` (the QML file the item or its owner comes from); null when there
    // is none. Its properties ("role", "name", "ignored") are written as QML writes them.
    static QObject *attached(QObject *item, QQmlContext *context);
};

} // namespace halvo
