#pragma once

// The inputs every role dashboard's view-model takes from the page: the role record (`data`),
// the lab's identifier, the width flags and the page's media. A change of any input, of the theme
// or of what a subclass listens to emits contentChanged, which every derived property notifies on.

#include "shell/common/figures/reporttokens.h"
#include "shell/common/viewstate.h"

#include <QObject>
#include <QPointer>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

namespace halvo {

class Router;

class RoleDashboardModel : public halvo::ViewState {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("A role dashboard's model")
    Q_PROPERTY(QVariant data READ data WRITE setData NOTIFY inputsChanged FINAL)
    Q_PROPERTY(QString labId READ labId WRITE setLabId NOTIFY inputsChanged FINAL)
    Q_PROPERTY(bool isDesktop READ isDesktop WRITE setIsDesktop NOTIFY inputsChanged FINAL)
    Q_PROPERTY(bool isTablet READ isTablet WRITE setIsTablet NOTIFY inputsChanged FINAL)
    // The data is the record of this dashboard's role.
    Q_PROPERTY(bool hasRecord READ hasRecord NOTIFY contentChanged FINAL)
    Q_PROPERTY(halvo::ReportTokens tokens READ tokens NOTIFY contentChanged FINAL)
    Q_PROPERTY(bool isMobile READ isMobile NOTIFY contentChanged FINAL)

public:
    QVariant data() const { return m_data; }
    void setData(const QVariant &data);
    QString labId() const { return m_labId; }
    void setLabId(const QString &labId);
    bool isDesktop() const { return m_isDesktop; }
    void setIsDesktop(bool isDesktop);
    bool isTablet() const { return m_isTablet; }
    void setIsTablet(bool isTablet);
    bool hasRecord() const { return m_hasRecord; }
    bool isMobile() const { return !m_isDesktop && !m_isTablet; }
    static ReportTokens tokens() { return ReportTokens::current(); }

    Router *router() const;
    void setRouter(Router *router);
    // A tile, header action, link or row: pushes the route unchanged; an empty route does nothing.
    Q_INVOKABLE void navigate(const QString &route);

signals:
    void inputsChanged();
    void contentChanged();

protected:
    explicit RoleDashboardModel(QObject *parent = nullptr);
    // Reads the record out of new data; false when the data is not this role's record.
    virtual bool readRecord(const QVariant &data) = 0;

private:
    QVariant m_data;
    QString m_labId;
    bool m_isDesktop = false;
    bool m_isTablet = false;
    bool m_hasRecord = false;
    QPointer<Router> m_router;
};

} // namespace halvo
