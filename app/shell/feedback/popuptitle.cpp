/*
 * Finds the item behind a popup and sets its accessible role and name. A plain popup is fixed at
 * construction, while for a combo box follow() looks up the current popup and moves the
 * connections to it. All paths end in apply(), which may run before the item exists: it then does
 * nothing, and a later signal or text change runs it again.
 */
#include "shell/feedback/popuptitle.h"

#include "shell/common/accessibleevents.h"

#include <QAccessible>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlInfo>
#include <QQuickItem>
#include <QtQml/qqml.h>

namespace halvo {

PopupTitle::PopupTitle(QObject *popup)
    : QObject(popup)
{
    if (popup->inherits("QQuickComboBox")) {
        m_combo = popup;
        // Connected by signature because the control's class is private to Qt Quick Controls and
        // has no public header.
        connect(popup, SIGNAL(popupChanged()), this, SLOT(follow()));
        follow();
        return;
    }
    if (!popup->inherits("QQuickPopup")) {
        qmlWarning(popup) << "PopupTitle must be attached to a Popup or a ComboBox";
        return;
    }
    m_popup = popup;
    // The popup's item holds its content item.
    connect(popup, SIGNAL(contentItemChanged()), this, SLOT(apply()));
}

void PopupTitle::follow()
{
    // Without this, a popup the box has given up would go on calling apply().
    if (m_popup)
        disconnect(m_popup, nullptr, this, nullptr);
    m_popup = m_combo ? m_combo->property("popup").value<QObject *>() : nullptr;
    if (!m_popup)
        return;
    connect(m_popup, SIGNAL(contentItemChanged()), this, SLOT(apply()));
    // A combo box's list item is made when it first opens.
    connect(m_popup, SIGNAL(aboutToShow()), this, SLOT(apply()));
    apply();
}

PopupTitle *PopupTitle::qmlAttachedProperties(QObject *object)
{
    return new PopupTitle(object);
}

void PopupTitle::setText(const QString &text)
{
    if (m_text == text)
        return;
    m_text = text;
    emit textChanged();
    apply();
}

void PopupTitle::apply()
{
    if (!m_popup || !m_popup->inherits("QQuickPopup"))
        return;
    // The popup's own item is not a property of it, so it is reached as the parent of the content
    // item.
    const auto *content = m_popup->property("contentItem").value<QQuickItem *>();
    QQuickItem *item = content ? content->parentItem() : nullptr;
    if (!item)
        return;
    QObject *accessible = AccessibleEvents::attached(item, qmlContext(m_popup));
    if (!accessible)
        return;
    accessible->setProperty("role", QVariant::fromValue(m_combo ? QAccessible::List : QAccessible::Dialog));
    accessible->setProperty("name", m_text);
}

} // namespace halvo
