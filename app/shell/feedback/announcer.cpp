/*
 * Gathers changes of message, quiet, visibility and window into one queued look(), which compares
 * the state then found with what was last told. The role and name are set on the alert item's
 * accessible object straight away, while the events wait for look(). m_told links one look to the
 * next: it stops repeats while the item shows and is cleared on hiding, so the same message is
 * told again at the next showing.
 */
#include "shell/feedback/announcer.h"

#include "shell/common/accessibleevents.h"

#include <QAccessible>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtQml/qqml.h>

namespace halvo {

Announcer::Announcer(QObject *attachee)
    : QObject(attachee)
    , m_item(qobject_cast<QQuickItem *>(attachee))
{
    if (!m_item) {
        qmlWarning(attachee) << "Announcer must be attached to an Item";
        // With m_item and m_accessible left null, the setters still store their values and signal,
        // but nothing is announced.
        return;
    }
    connect(m_item, &QQuickItem::visibleChanged, this, &Announcer::lookLater);
    connect(m_item, &QQuickItem::windowChanged, this, &Announcer::lookLater);
    if (m_item->inherits("QQuickText")) {
        // Being a child of the text, it goes away with it; its size has to be copied because a
        // plain child item does not follow its parent's.
        m_overText = new QQuickItem(m_item);
        const auto cover = [this] {
            m_overText->setSize(m_item->size());
        };
        connect(m_item, &QQuickItem::widthChanged, m_overText, cover);
        connect(m_item, &QQuickItem::heightChanged, m_overText, cover);
        cover();
        // Shown once it carries the message it shows for (see look).
        m_overText->setVisible(false);
        if (QObject *text = AccessibleEvents::attached(m_item, qmlContext(m_item)))
            text->setProperty("ignored", true);
    }
    // Taken now, while the item's file is there to find the type in.
    m_accessible = AccessibleEvents::attached(alertItem(), qmlContext(m_item));
    if (m_accessible)
        m_accessible->setProperty("role", QVariant::fromValue(QAccessible::AlertMessage));
}

QQuickItem *Announcer::alertItem() const
{
    return m_overText ? m_overText.data() : m_item.data();
}

Announcer *Announcer::qmlAttachedProperties(QObject *object)
{
    return new Announcer(object);
}

void Announcer::setMessage(const QString &message)
{
    if (m_message == message)
        return;
    m_message = message;
    // Named at once: an item that shows as the message comes is shown with its name.
    if (m_accessible)
        m_accessible->setProperty("name", m_message);
    emit messageChanged();
    lookLater();
}

void Announcer::setQuiet(bool quiet)
{
    if (m_quiet == quiet)
        return;
    m_quiet = quiet;
    emit quietChanged();
    lookLater();
}

void Announcer::lookLater()
{
    if (m_lookQueued || !m_item)
        return;
    m_lookQueued = true;
    // The queued call is bound to this object, so it is dropped if the announcer is destroyed
    // first.
    QMetaObject::invokeMethod(this, &Announcer::look, Qt::QueuedConnection);
}

void Announcer::look()
{
    m_lookQueued = false;
    if (!m_item)
        return;
    const bool shown
        = !m_message.isEmpty() && m_item->isVisible() && m_item->window() && m_item->window()->isVisible();
    if (!shown) {
        m_told.clear();
        if (m_overText)
            m_overText->setVisible(false);
        return;
    }
    // The item over a text shows now, named: Qt tells of its showing itself.
    const bool showing = m_overText && !m_overText->isVisible();
    if (showing)
        m_overText->setVisible(true);
    // A quiet message is not recorded as told, so turning quiet off while it still shows announces
    // it.
    if (m_quiet || m_told == m_message)
        return;
    // Recorded before the check for active accessibility, so a message that appeared without it is
    // not announced late by a further look.
    m_told = m_message;
    if (!QAccessible::isActive())
        return;
    if (!showing) {
        QAccessibleEvent shows(alertItem(), QAccessible::ObjectShow);
        QAccessible::updateAccessibility(&shows);
    }
    QAccessibleEvent alert(alertItem(), QAccessible::Alert);
    QAccessible::updateAccessibility(&alert);
}

} // namespace halvo
