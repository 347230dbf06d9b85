#pragma once

#include "shell/common/viewstate.h"
#include <QObject>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace halvo {

// The object the picker page posts to as "locationSelected": one method and nothing else, so the
// page can reach nothing more through the channel.
class MapMessageChannel : public QObject {
    Q_OBJECT
    QML_ANONYMOUS

public:
    using QObject::QObject;
    Q_INVOKABLE void postMessage(const QString &text) { emit received(text); }

signals:
    void received(const QString &text);
};

// The picker map view's state. Once the page has finished loading, one script sets its globals
// and shows the point; a later point runs only the guarded marker call, and only when it differs
// from the point last passed (before the page has finished there is none, so every point runs
// the call, which the page does not yet answer). Messages on "locationSelected" that hold a
// point are reported by `locationSelected`; any other message is dropped.
class EmbeddedMapPickerState : public halvo::ViewState {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString apiKey READ apiKey WRITE setApiKey NOTIFY fieldsChanged FINAL)
    Q_PROPERTY(QString mapId READ mapId WRITE setMapId NOTIFY fieldsChanged FINAL)
    Q_PROPERTY(double latitude READ latitude NOTIFY fieldsChanged FINAL)
    Q_PROPERTY(double longitude READ longitude NOTIFY fieldsChanged FINAL)
    Q_PROPERTY(halvo::MapMessageChannel *channel READ channel CONSTANT FINAL)
    Q_PROPERTY(QUrl pageUrl READ pageUrl CONSTANT FINAL)

public:
    explicit EmbeddedMapPickerState(QObject *parent = nullptr);

    QString apiKey() const { return m_apiKey; }
    void setApiKey(const QString &key);
    QString mapId() const { return m_mapId; }
    void setMapId(const QString &id);
    double latitude() const { return m_latitude; }
    double longitude() const { return m_longitude; }
    MapMessageChannel *channel() { return &m_channel; }
    static QUrl pageUrl() { return QUrl(QStringLiteral("qrc:/assets/map_picker.html")); }
    std::optional<double> lastLatitude() const { return _lastLatitude(); }
    std::optional<double> lastLongitude() const { return _lastLongitude(); }

    // The parent's point (a rebuild).
    Q_INVOKABLE void setPoint(double latitude, double longitude);
    Q_INVOKABLE void pageFinished();
    Q_INVOKABLE static bool allowsNavigation(const QUrl &url, bool mainFrame);
    // A message of the page's channel.
    Q_INVOKABLE void handleMessage(const QString &text);

signals:
    void fieldsChanged();
    void runScript(const QString &script);
    // The user picked this point on the map; passed on unchanged.
    void locationSelected(double latitude, double longitude);

private:
    QString m_apiKey;
    QString m_mapId;
    double m_latitude = 0;
    double m_longitude = 0;
    std::optional<double> m_lastLatitude;
    std::optional<double> m_lastLongitude;
    MapMessageChannel m_channel;

    std::optional<double> _lastLatitude() const { return m_lastLatitude; }
    std::optional<double> _lastLongitude() const { return m_lastLongitude; }
};

} // namespace halvo
