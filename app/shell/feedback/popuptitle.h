#pragma once

// Names a popup (a dialog or a sheet) for assistive technology by its title, as the toolkit's
// Dialog does with its own: the popup's item takes the dialog role and the title as its name.
// Attached to a combo box, it names the box's list popup (the list role) when it opens.
//
//     Popup { PopupTitle.text: qsTr("Change Password") }

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace halvo {

class PopupTitle : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("PopupTitle is an attached property: PopupTitle.text")
    QML_ATTACHED(halvo::PopupTitle)
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged FINAL)

public:
    explicit PopupTitle(QObject *popup);
    static PopupTitle *qmlAttachedProperties(QObject *object);

    QString text() const { return m_text; }
    void setText(const QString &text);

signals:
    void textChanged();

private slots:
    // Names the popup's item, once it has one.
    void apply();
    // A combo box's popup, now and whenever the box is given another.
    void follow();

private:
    QPointer<QObject> m_combo;
    QPointer<QObject> m_popup;
    QString m_text;
};

} // namespace halvo
