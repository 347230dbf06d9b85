/*
 * Splits a row's controls between the bar and a menu behind a More button. Changes to the row's
 * children, to a control's implicit width, enabled state, text or menu flag, and to the room or
 * spacing lead to update(), which measures the controls, lets fit() choose, hides the rest and
 * lists them as entries. An entry carries its control's index in the row, which trigger() takes to
 * act on the hidden control.
 */
#include "shell/common/baroverflow.h"

#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlProperty>

namespace halvo {

namespace {

// Widths within this of the room still fit (layouts round to fractions of a pixel).
constexpr double kSlack = 0.5;

// Resolves the name in the control's own QML context, so the attached type must be imported there;
// otherwise the text is empty.
QString attachedText(QQuickItem *control, const char *name)
{
    QQmlContext *context = qmlContext(control);
    if (!context)
        return {};
    const QQmlProperty property(control, QString::fromLatin1(name), context);
    return property.isValid() ? property.read().toString().trimmed() : QString();
}

} // namespace

BarOverflowAttached::BarOverflowAttached(QObject *parent)
    : QObject(parent)
{
}

void BarOverflowAttached::setInMenu(bool inMenu)
{
    if (m_inMenu == inMenu)
        return;
    m_inMenu = inMenu;
    emit inMenuChanged();
}

BarOverflow::BarOverflow(QObject *parent)
    : QObject(parent)
{
    // The setters of room, spacing and More width all emit roomChanged, so this one connection
    // lays the bar out again for each.
    connect(this, &BarOverflow::roomChanged, this, &BarOverflow::update);
}

BarOverflowAttached *BarOverflow::qmlAttachedProperties(QObject *object)
{
    return new BarOverflowAttached(object);
}

// With three widths of 100, spacing 10, More width 40 and room 300, the total of 320 is too wide;
// 250 is left beside the button, the first two take 100 and 110, and the third goes to the menu.
QList<bool> BarOverflow::fit(const QList<Slot> &wanted, double room, double spacing, double moreWidth)
{
    QList<bool> inBar(wanted.size(), false);
    double all = 0;
    int shown = 0;
    bool forced = false;
    for (const Slot &slot : wanted) {
        if (slot.inMenu) {
            forced = true;
            continue;
        }
        all += slot.width + (shown++ > 0 ? spacing : 0);
    }
    // One control forced into the menu needs the More button, even when the others would fit
    // without it.
    if (!forced && all <= room + kSlack) {
        inBar.fill(true);
        return inBar;
    }
    // The More button and the space before it come off the room.
    double left = room - moreWidth - spacing;
    bool first = true;
    for (qsizetype i = 0; i < wanted.size(); ++i) {
        if (wanted.at(i).inMenu)
            continue;
        const double need = wanted.at(i).width + (first ? 0 : spacing);
        // Stopping instead of skipping keeps a narrower later control from staying when an earlier
        // one found no room.
        if (need > left + kSlack)
            break;
        left -= need;
        first = false;
        inBar[i] = true;
    }
    return inBar;
}

QString BarOverflow::labelOf(QQuickItem *control)
{
    if (!control)
        return {};
    const QString text = control->property("text").toString().trimmed();
    if (!text.isEmpty())
        return text;
    const QString name = attachedText(control, "Accessible.name");
    return name.isEmpty() ? attachedText(control, "ToolTip.text") : name;
}

void BarOverflow::setRow(QQuickItem *row)
{
    if (m_row == row)
        return;
    if (m_row)
        disconnect(m_row, nullptr, this, nullptr);
    m_row = row;
    if (m_row)
        connect(m_row, &QQuickItem::childrenChanged, this, &BarOverflow::watch);
    watch();
    emit rowChanged();
}

void BarOverflow::setRoom(double room)
{
    if (qFuzzyCompare(m_room, room))
        return;
    m_room = room;
    emit roomChanged();
}

void BarOverflow::setSpacing(double spacing)
{
    if (qFuzzyCompare(m_spacing, spacing))
        return;
    m_spacing = spacing;
    emit roomChanged();
}

void BarOverflow::setMoreWidth(double width)
{
    if (qFuzzyCompare(m_moreWidth, width))
        return;
    m_moreWidth = width;
    emit roomChanged();
}

bool BarOverflow::trigger(int index)
{
    const QList<QQuickItem *> items = controls();
    if (index < 0 || index >= items.size() || !items.at(index)->isEnabled())
        return false;
    QQuickItem *control = items.at(index);
    // Emits the control's own signal, so its handlers run although it is hidden; clicked() wins
    // over activated().
    if (control->metaObject()->indexOfSignal("clicked()") >= 0)
        return QMetaObject::invokeMethod(control, "clicked");
    return control->metaObject()->indexOfSignal("activated()") >= 0
        && QMetaObject::invokeMethod(control, "activated");
}

QList<QQuickItem *> BarOverflow::controls() const
{
    return m_row ? m_row->childItems() : QList<QQuickItem *>();
}

void BarOverflow::watch()
{
    // Dropped first, so a control that stays in the row is not connected twice.
    for (const QMetaObject::Connection &connection : std::as_const(m_watching))
        disconnect(connection);
    m_watching.clear();
    for (QQuickItem *control : controls()) {
        m_watching << connect(control, &QQuickItem::implicitWidthChanged, this, &BarOverflow::update)
                   << connect(control, &QQuickItem::enabledChanged, this, &BarOverflow::update);
        const int text = control->metaObject()->indexOfProperty("text");
        if (text >= 0 && control->metaObject()->property(text).hasNotifySignal()) {
            const QMetaMethod changed = control->metaObject()->property(text).notifySignal();
            // The notify signal is known only at run time, so it is connected by meta-method;
            // update() must stay a slot to be found.
            m_watching << connect(
                control, changed, this, metaObject()->method(metaObject()->indexOfSlot("update()")));
        }
        // Creates the attached object if missing, so a flag set later is noticed; update() only
        // looks it up.
        if (auto *attached
            = qobject_cast<BarOverflowAttached *>(qmlAttachedPropertiesObject<BarOverflow>(control)))
            m_watching << connect(attached, &BarOverflowAttached::inMenuChanged, this, &BarOverflow::update);
    }
    update();
}

void BarOverflow::update()
{
    // Showing or hiding controls can set off watched signals; a nested call returns at once.
    if (m_updating)
        return;
    m_updating = true;
    const QList<QQuickItem *> items = controls();
    QList<Slot> wanted;
    for (QQuickItem *control : items) {
        const auto *attached
            = qobject_cast<BarOverflowAttached *>(qmlAttachedPropertiesObject<BarOverflow>(control, false));
        wanted << Slot{control->implicitWidth(), attached && attached->inMenu()};
    }
    const QList<bool> inBar = fit(wanted, m_room, m_spacing, m_moreWidth);
    QList<BarMenuEntry> entries;
    for (qsizetype i = 0; i < items.size(); ++i) {
        items.at(i)->setVisible(inBar.at(i));
        if (!inBar.at(i))
            entries << BarMenuEntry{
                labelOf(items.at(i)), items.at(i)->objectName(), items.at(i)->isEnabled(), int(i)};
    }
    // Cleared before the signal, so a listener that changes the room gets a new pass.
    m_updating = false;
    if (entries != m_entries) {
        m_entries = entries;
        emit layoutChanged();
    }
}

} // namespace halvo
