/*
 * Carries one popup from its creation to its answer. A factory function sets the kind and content,
 * hostView() names the QML file that frames it, and createContent() builds the content inside a
 * given parent. Closing takes two steps: requestClose() stores the value and signals that the
 * popup should close, then finish() resolves the waiting answer. The flags m_closing and
 * answered() make the first close win and let later ones pass without effect.
 */
#include "shell/feedback/presentationrequest.h"

#include <memory>

#include <QDebug>
#include <QMetaProperty>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>

namespace halvo {

PresentedContent PresentedContent::ofView(QString view, QVariantMap properties)
{
    PresentedContent content;
    content.view = std::move(view);
    content.properties = std::move(properties);
    return content;
}

QUrl PresentedContent::source() const
{
    if (view.isEmpty())
        return {};
    return QUrl(QStringLiteral("qrc:/Halvo/%1.qml").arg(view));
}

PresentationRequest::PresentationRequest(Kind kind)
    : m_kind(kind)
{
}

PresentationRequest *PresentationRequest::confirmation(QString title, QString message)
{
    auto *request = new PresentationRequest(Confirm);
    request->m_title = std::move(title);
    request->m_message = std::move(message);
    return request;
}

PresentationRequest *PresentationRequest::withContent(
    Kind kind, PresentedContent content, double heightFactor)
{
    auto *request = new PresentationRequest(kind);
    request->m_content = std::move(content);
    request->m_heightFactor = heightFactor;
    // Content made by a view that goes away closes its popup.
    if (QQmlComponent *component = request->m_content.component) {
        // The request is the context of the connection, so the lambda is dropped if the request is
        // destroyed before the component.
        connect(component, &QObject::destroyed, request, [request] {
            emit request->contentChanged();
            request->dismiss();
        });
    }
    return request;
}

PresentationRequest *PresentationRequest::ownView(QString view, QVariantMap properties, bool dismissible)
{
    auto *request = new PresentationRequest(Own);
    request->m_content = PresentedContent::ofView(std::move(view), std::move(properties));
    request->m_dismissible = dismissible;
    return request;
}

QUrl PresentationRequest::hostView() const
{
    // Own has no frame, its content being the whole popup, and must leave here because the array
    // below has no entry for it.
    if (m_kind == Own)
        return m_content.source();
    static const char *const views[] = {"PresentedConfirm", "PresentedDialog", "PresentedBottomSheet",
        "PresentedSidePanel", "PresentedFilterSheet"};
    // The kind is used as the index, so the array has to keep the order of the enum.
    return QUrl(QStringLiteral("qrc:/Halvo/%1.qml").arg(QLatin1String(views[m_kind])));
}

void PresentationRequest::setHost(QQuickItem *host)
{
    if (m_host == host)
        return;
    m_host = host;
    emit hostChanged();
}

void PresentationRequest::setMedia(ResponsiveContext *media)
{
    if (m_media == media)
        return;
    m_media = media;
    emit mediaChanged();
}

QQuickItem *PresentationRequest::createContent(QQuickItem *parent)
{
    QQmlEngine *engine = qmlEngine(parent);
    if (!parent || !engine)
        return nullptr;
    QQmlComponent *component = m_content.component;
    std::unique_ptr<QQmlComponent> own;
    QQmlContext *context = nullptr;
    if (component) {
        // An inline component is created in the context it was declared in, so its bindings still
        // reach the ids and properties around it.
        context = component->creationContext();
    } else if (!m_content.view.isEmpty()) {
        own = std::make_unique<QQmlComponent>(engine, m_content.source());
        component = own.get();
        context = qmlContext(parent);
    }
    if (!component) {
        qWarning() << "A popup has no content to show";
        return nullptr;
    }
    // Creation is split in two so that the initial properties and the parent are in place before
    // completeCreate() runs Component.onCompleted.
    QObject *object = component->beginCreate(context ? context : engine->rootContext());
    auto *item = qobject_cast<QQuickItem *>(object);
    if (!item) {
        qWarning().noquote() << "The content of a popup is not an item:" << component->errorString();
        // Each beginCreate() that made an object needs its completeCreate(), even when the object
        // is deleted right after.
        if (object)
            component->completeCreate();
        delete object;
        return nullptr;
    }
    if (own) {
        // The media is filled in when the view declares such a property and the caller gave none,
        // so a caller's own value wins.
        QVariantMap properties = m_content.properties;
        if (!properties.contains(QStringLiteral("media"))
            && item->metaObject()->indexOfProperty("media") >= 0)
            properties.insert(QStringLiteral("media"), QVariant::fromValue<QObject *>(m_media.data()));
        component->setInitialProperties(item, properties);
    }
    // The QObject parent decides the lifetime and the parent item the place in the scene, so both
    // are needed.
    item->setParent(parent);
    item->setParentItem(parent);
    component->completeCreate();
    // Keeps the JavaScript garbage collector from deleting the item, which is left to its parent.
    QQmlEngine::setObjectOwnership(item, QQmlEngine::CppOwnership);
    followTitle(item);
    return item;
}

void PresentationRequest::followTitle(QQuickItem *content)
{
    m_contentItem = content;
    const QMetaObject *meta = content->metaObject();
    const int index = meta->indexOfProperty("title");
    // A title without a notify signal is read once below and not followed.
    if (index >= 0 && meta->property(index).hasNotifySignal()) {
        // The signal is known only at run time, so the connection is made through meta methods;
        // the string must match the slot's name exactly, or the lookup gives -1.
        const int slot = metaObject()->indexOfSlot("readContentTitle()");
        connect(content, meta->property(index).notifySignal(), this, metaObject()->method(slot));
    }
    readContentTitle();
}

void PresentationRequest::readContentTitle()
{
    const QString title = m_contentItem ? m_contentItem->property("title").toString() : QString();
    if (m_contentTitle == title)
        return;
    m_contentTitle = title;
    emit contentTitleChanged();
}

void PresentationRequest::answer(const QVariant &value)
{
    // Nothing, undefined and null from QML are no answer.
    const bool none = !value.isValid() || value.typeId() == QMetaType::Nullptr;
    // False, 0 and an empty string are valid variants and so count as answers: answer(false)
    // closes with false, answer(null) with none.
    requestClose(none ? std::nullopt : std::optional<QVariant>(value));
}

void PresentationRequest::dismiss()
{
    // This flag holds back dismissals alone; answer() closes the popup whatever it says.
    if (!m_dismissible)
        return;
    requestClose(std::nullopt);
}

void PresentationRequest::requestClose(std::optional<QVariant> value)
{
    if (m_closing || answered())
        return;
    // Stored before the signals go out, since a receiver may call finish() from within them and
    // that resolves with m_value.
    m_value = std::move(value);
    m_closing = true;
    emit closingChanged();
    emit closeRequested();
}

void PresentationRequest::finish()
{
    if (answered())
        return;
    m_answer.resolve(m_value);
    // Reached without requestClose() when the popup went away by itself; closingChanged is then
    // made up for, so that it still comes before finished.
    if (!m_closing) {
        m_closing = true;
        emit closingChanged();
    }
    emit finished();
}

} // namespace halvo
