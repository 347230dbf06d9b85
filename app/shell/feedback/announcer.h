#pragma once

// Tells assistive technology of a message as it appears (a toast, a banner, a form's error),
// which Qt 6.4 cannot do from QML (it has no Accessible.announce). The item that shows the
// message takes the alert role with the message as its name; once it shows with a message, and
// whenever the message changes while it shows, it sends the events a screen reader speaks an
// alert on: the alert showing (what AT-SPI readers announce) and the alert itself.
// A `quiet` item carries the role and the name and announces nothing (a banner listed before).
// A text cannot take another role in Qt 6.4 (it is always static text): a text's alert is an item
// over it that carries the role and the name, the text itself left out of the tree.
//
//     Label { text: box.text; Announcer.message: box.text }

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

class QQuickItem;

namespace halvo {

class Announcer : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Announcer is an attached property: Announcer.message")
    QML_ATTACHED(halvo::Announcer)
    Q_PROPERTY(QString message READ message WRITE setMessage NOTIFY messageChanged FINAL)
    Q_PROPERTY(bool quiet READ quiet WRITE setQuiet NOTIFY quietChanged FINAL)

public:
    explicit Announcer(QObject *attachee);
    static Announcer *qmlAttachedProperties(QObject *object);

    QString message() const { return m_message; }
    void setMessage(const QString &message);
    bool quiet() const { return m_quiet; }
    void setQuiet(bool quiet);

signals:
    void messageChanged();
    void quietChanged();

private:
    // Looks once the events of the moment are done, so that a message and its item's showing
    // that change together are told once.
    void lookLater();
    void look();

    // The item that carries the alert: the attachee, or the one made over a text.
    QQuickItem *alertItem() const;

    QPointer<QQuickItem> m_item;
    QPointer<QQuickItem> m_overText;
    // The alert item's Accessible attached object.
    QPointer<QObject> m_accessible;
    QString m_message;
    bool m_quiet = false;
    // The message told while the item shows; empty once it is hidden.
    QString m_told;
    bool m_lookQueued = false;
};

} // namespace halvo
