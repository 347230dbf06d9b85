#pragma once

#include "shell/common/viewstate.h"
#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace halvo {

// The pharmacies and clinics pages: a notice that the services are not offered yet.
class FacilityScreenState : public halvo::ViewState {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Kind kind READ kind WRITE setKind NOTIFY kindChanged FINAL)
    Q_PROPERTY(QString title READ title NOTIFY kindChanged FINAL)
    Q_PROPERTY(QString message READ message NOTIFY kindChanged FINAL)
    // The glyph of the notice: "pharmacy" or "medical-bag".
    Q_PROPERTY(QString icon READ icon NOTIFY kindChanged FINAL)
    Q_PROPERTY(
        qreal availableWidth READ availableWidth WRITE setAvailableWidth NOTIFY availableWidthChanged FINAL)
    Q_PROPERTY(bool showsDrawer READ showsDrawer NOTIFY availableWidthChanged FINAL)

public:
    enum Kind { Pharmacies, Clinics };
    Q_ENUM(Kind)

    explicit FacilityScreenState(QObject *parent = nullptr)
        : ViewState(MessageStyle::Docked, parent)
    {
    }

    Kind kind() const { return m_kind; }
    void setKind(Kind kind);
    QString title() const;
    QString message() const;
    QString icon() const;
    qreal availableWidth() const { return m_width; }
    void setAvailableWidth(qreal width);
    // The drawer is attached when the page is 600 wide or narrower.
    bool showsDrawer() const { return m_width <= 600; }

signals:
    void kindChanged();
    void availableWidthChanged();

private:
    Kind m_kind = Pharmacies;
    qreal m_width = 0;
};

} // namespace halvo
