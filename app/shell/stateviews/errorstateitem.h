#pragma once

// The base of ErrorState.qml, the view a screen shows in place of content that failed to load:
// an alert circle, the title, one line chosen from the failure and "Try again".
//
//     ErrorState {
//         anchors.fill: parent
//         title: qsTr("Couldn't load orders")
//         error: state.error            // any value; only its text is read
//         onRetry: state.reload()
//     }

#include <QQuickItem>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

namespace halvo {

class ErrorStateItem : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariant error READ error WRITE setError NOTIFY errorChanged FINAL)
    Q_PROPERTY(QString title READ title WRITE setTitle NOTIFY titleChanged FINAL)
    // The line under the title, chosen from the error (describe).
    Q_PROPERTY(QString line READ line NOTIFY errorChanged FINAL)
    // What the view says under the title: the line and, for a refusal, its own words (reasonOf).
    Q_PROPERTY(QString message READ message NOTIFY errorChanged FINAL)

public:
    explicit ErrorStateItem(QQuickItem *parent = nullptr);

    QVariant error() const { return m_error; }
    void setError(const QVariant &error);
    QString title() const { return m_title; }
    void setTitle(const QString &title);
    QString line() const { return describe(m_error); }
    QString message() const;

    // The line for an error's text: offline words first ("socket", "connection", "network",
    // "timeout", in any case), then "permission", else the try-again line; no text at all is the
    // try-again line too.
    static QString describe(const QString &text);
    // The same for any value: its text form (a string, a number, a JS value's toString); none,
    // undefined, null and values without a text form are no text.
    static QString describe(const QVariant &error);
    static QString textOf(const QVariant &error);
    // The failure's own words when it says why the role may not see the content (its line is
    // the permission line): its text without an "Exception: " in front. Empty otherwise, and when
    // the words are the line itself.
    static QString reasonOf(const QVariant &error);

    static QString offlineLine();
    static QString permissionLine();
    static QString tryAgainLine();

signals:
    void errorChanged();
    void titleChanged();
    // "Try again" was pressed.
    void retry();

private:
    QVariant m_error;
    QString m_title;
};

} // namespace halvo
