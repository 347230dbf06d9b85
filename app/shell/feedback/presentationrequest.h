#pragma once

// One popup that the presenter of a window shows: a confirmation, a form as a dialog or a bottom
// sheet, or a filter panel as a side panel or a bottom sheet. Made by WidgetHelper and
// FilterAdaptive; the presenter's view draws it, and it answers once when its popup has closed:
// the value it was closed with, or none when it was dismissed (barrier tap, Escape, back, drag).
//
// Content closes its own popup with `Navigator.pop(value)` (QML) or
// ContextNavigator::popFrom(view, value) (C++); see contextnavigator.h.

#include "shell/routing/pendinganswer.h"
#include "shell/routing/responsivecontext.h"

#include <QObject>
#include <QPointer>
#include <QQmlComponent>
#include <QQuickItem>
#include <QUrl>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace halvo {

// What a popup shows: a component made by the calling view, or a view of the module by name
// ("CompleteServiceSheet") with its initial properties.
struct PresentedContent {
    PresentedContent() = default;
    PresentedContent(QQmlComponent *component) // NOLINT: a component is content
        : component(component)
    {
    }
    static PresentedContent ofView(QString view, QVariantMap properties = {});

    bool isEmpty() const { return !component && view.isEmpty(); }
    QUrl source() const;

    QPointer<QQmlComponent> component;
    QString view;
    QVariantMap properties;
};

class PresentationRequest : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Popups are requested through WidgetHelper and FilterAdaptive")
    Q_PROPERTY(halvo::PresentationRequest::Kind kind READ kind CONSTANT FINAL)
    Q_PROPERTY(QString title READ title CONSTANT FINAL)
    Q_PROPERTY(QString message READ message CONSTANT FINAL)
    Q_PROPERTY(QQmlComponent *content READ content NOTIFY contentChanged FINAL)
    Q_PROPERTY(QUrl contentSource READ contentSource CONSTANT FINAL)
    Q_PROPERTY(QVariantMap contentProperties READ contentProperties CONSTANT FINAL)
    Q_PROPERTY(double heightFactor READ heightFactor CONSTANT FINAL)
    Q_PROPERTY(QUrl hostView READ hostView CONSTANT FINAL)
    // The item that holds the content, set by the view that draws the popup.
    Q_PROPERTY(QQuickItem *host READ host WRITE setHost NOTIFY hostChanged FINAL)
    // The content's `title` once it is made (empty when it has none): what names the popup for
    // assistive technology.
    Q_PROPERTY(QString contentTitle READ contentTitle NOTIFY contentTitleChanged FINAL)
    Q_PROPERTY(bool closing READ closing NOTIFY closingChanged FINAL)
    // False for a popup that back, Escape and a tap outside leave open.
    Q_PROPERTY(bool dismissible READ dismissible CONSTANT FINAL)
    // The media of the page that asked for the popup, else the window's. A view by name that
    // declares a `media` property is made with it.
    Q_PROPERTY(halvo::ResponsiveContext *media READ media NOTIFY mediaChanged FINAL)

public:
    // Own: a view of the module that draws its own popup, created with this request as its
    // `request` (the content's properties are the request's contentProperties).
    enum Kind { Confirm, Dialog, BottomSheet, SidePanel, FilterSheet, Own };
    Q_ENUM(Kind)

    static PresentationRequest *confirmation(QString title, QString message);
    static PresentationRequest *withContent(Kind kind, PresentedContent content, double heightFactor = 1);
    // A popup drawn by the module's view `view` (a dialog of its own look and size).
    static PresentationRequest *ownView(QString view, QVariantMap properties = {}, bool dismissible = true);

    Kind kind() const { return m_kind; }
    QString title() const { return m_title; }
    QString message() const { return m_message; }
    QQmlComponent *content() const { return m_content.component; }
    QUrl contentSource() const { return m_content.source(); }
    QVariantMap contentProperties() const { return m_content.properties; }
    double heightFactor() const { return m_heightFactor; }
    // The view that draws a kind (qrc:/Halvo/Presented<Kind>.qml).
    QUrl hostView() const;
    QQuickItem *host() const { return m_host; }
    void setHost(QQuickItem *host);
    QString contentTitle() const { return m_contentTitle; }
    bool closing() const { return m_closing; }
    bool dismissible() const { return m_dismissible; }
    ResponsiveContext *media() const { return m_media; }
    void setMedia(ResponsiveContext *media);
    bool answered() const { return m_answer.resolved(); }

    // Makes the content as a child of `parent` (a component in the context it was made in, so
    // that components of files with bound component behaviour work too; a view by its name with
    // its properties). Null, with a warning, when it cannot be made.
    Q_INVOKABLE QQuickItem *createContent(QQuickItem *parent);

    // Asks the popup to close with `value` (no value, undefined or null count as none). The first
    // ask wins.
    Q_INVOKABLE void answer(const QVariant &value);
    // Asks the popup to close with no answer; ignored when it is not dismissible.
    Q_INVOKABLE void dismiss();
    // The popup has closed, whichever way: answers what it was asked to close with, or none.
    Q_INVOKABLE void finish();

    PendingAnswer pendingAnswer() const { return m_answer; }

signals:
    void contentChanged();
    void hostChanged();
    void contentTitleChanged();
    void closingChanged();
    void mediaChanged();
    // The popup should close now (its view closes it, then calls finish()).
    void closeRequested();
    void finished();

private slots:
    void readContentTitle();

private:
    explicit PresentationRequest(Kind kind);
    void requestClose(std::optional<QVariant> value);
    // Follows the `title` of the content made.
    void followTitle(QQuickItem *content);

    Kind m_kind;
    QString m_title;
    QString m_message;
    PresentedContent m_content;
    double m_heightFactor = 1;
    QPointer<QQuickItem> m_host;
    QPointer<QQuickItem> m_contentItem;
    QString m_contentTitle;
    bool m_closing = false;
    bool m_dismissible = true;
    QPointer<ResponsiveContext> m_media;
    std::optional<QVariant> m_value;
    PendingAnswer m_answer;
};

} // namespace halvo
