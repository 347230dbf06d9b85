#pragma once

#include "shell/common/viewstate.h"
#include "tracking/mappoint.h"

#include <QObject>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

namespace halvo {

// The tracker map view's state: builds the scripts its page runs and decides when. Once the page
// has finished loading, the first script with a position sets the page's globals (key, map id,
// map script address, first point, destination) and moves the marker; every later position, on
// every rebuild, runs only the guarded marker call. Before the page has finished nothing runs.
class EmbeddedMapTrackerState : public halvo::ViewState {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString apiKey READ apiKey WRITE setApiKey NOTIFY fieldsChanged FINAL)
    Q_PROPERTY(QString mapId READ mapId WRITE setMapId NOTIFY fieldsChanged FINAL)
    Q_PROPERTY(halvo::MapPoint currentLocation READ currentLocation WRITE setCurrentLocation NOTIFY
            fieldsChanged FINAL)
    Q_PROPERTY(halvo::MapPoint destination READ destination WRITE setDestination NOTIFY fieldsChanged FINAL)
    Q_PROPERTY(QUrl pageUrl READ pageUrl CONSTANT FINAL)

public:
    explicit EmbeddedMapTrackerState(QObject *parent = nullptr);

    QString apiKey() const { return m_apiKey; }
    void setApiKey(const QString &key);
    QString mapId() const { return m_mapId; }
    void setMapId(const QString &id);
    MapPoint currentLocation() const { return m_current; }
    // Every call with a point is a rebuild: it runs the marker call even when nothing changed.
    void setCurrentLocation(const MapPoint &point);
    MapPoint destination() const { return m_destination; }
    void setDestination(const MapPoint &point);
    static QUrl pageUrl() { return QUrl(QStringLiteral("qrc:/assets/map_tracker.html")); }
    bool isPageFinished() const { return m_finished; }

    // The page has finished loading.
    Q_INVOKABLE void pageFinished();
    // Whether the web view may go to `url`: only its own page, in the main frame.
    Q_INVOKABLE static bool allowsNavigation(const QUrl &url, bool mainFrame);

signals:
    void fieldsChanged();
    // A script for the page to run.
    void runScript(const QString &script);

private:
    void runFirstOrUpdate();

    QString m_apiKey;
    QString m_mapId;
    MapPoint m_current;
    MapPoint m_destination;
    bool m_finished = false;
    bool m_initialised = false;
};

} // namespace halvo
