#pragma once

#include "domain/locationhelper.h"
#include "shell/common/viewstate.h"
#include "tracking/placesclient.h"

#include <QColor>
#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <memory>

namespace halvo {

// A point in degrees.
struct GeoPoint {
    double latitude = 0;
    double longitude = 0;
    bool operator==(const GeoPoint &) const = default;
};

// The address picker, a page without a route: the user picks a point on the map, by an address
// search with suggestions, or from the device's position (failing that, a rough one by IP
// address), sees its address and confirms it. It closes with {"latitude", "longitude"}.
//
// Every point that is selected is normalised first (latitude bounded to [-90, 90], longitude
// wrapped into [-180, 180)). An address answer for a point no longer selected is dropped, so the
// label always belongs to the point that "Confirm Location" returns.
class AddressPickerScreenState : public halvo::ViewState {
    Q_OBJECT
    QML_ELEMENT
    // Numbers, or undefined/null for none.
    Q_PROPERTY(
        QVariant initialLatitude READ initialLatitude WRITE setInitialLatitude NOTIFY initialChanged FINAL)
    Q_PROPERTY(
        QVariant initialLongitude READ initialLongitude WRITE setInitialLongitude NOTIFY initialChanged FINAL)
    Q_PROPERTY(QString title READ title NOTIFY initialChanged FINAL)
    Q_PROPERTY(double latitude READ latitude NOTIFY selectedLocationChanged FINAL)
    Q_PROPERTY(double longitude READ longitude NOTIFY selectedLocationChanged FINAL)
    Q_PROPERTY(QString addressText READ addressText NOTIFY addressTextChanged FINAL)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY isLoadingChanged FINAL)
    Q_PROPERTY(QString searchText READ searchText WRITE setSearchText NOTIFY searchTextChanged FINAL)
    Q_PROPERTY(bool showClearButton READ showClearButton NOTIFY searchTextChanged FINAL)
    Q_PROPERTY(QList<halvo::PlaceSuggestion> suggestions READ suggestions NOTIFY suggestionsChanged FINAL)
    Q_PROPERTY(QString apiKey READ apiKey CONSTANT FINAL)
    Q_PROPERTY(QString mapId READ mapId CONSTANT FINAL)
    Q_PROPERTY(int fadeDuration READ fadeDuration CONSTANT FINAL)
    // White in the light theme, the surface colour in the dark one.
    Q_PROPERTY(QColor footerColor READ footerColor NOTIFY themeChanged FINAL)

public:
    explicit AddressPickerScreenState(QObject *parent = nullptr);
    ~AddressPickerScreenState() override;

    static constexpr GeoPoint kFirstLocation{28.6139, 77.209};
    static constexpr int kSuggestionDelayMs = 800;
    static constexpr int kClearAfterChoiceMs = 200;

    QVariant initialLatitude() const { return m_initialLatitude; }
    void setInitialLatitude(const QVariant &value);
    QVariant initialLongitude() const { return m_initialLongitude; }
    void setInitialLongitude(const QVariant &value);
    QString title() const;
    double latitude() const { return m_selectedLocation.latitude; }
    double longitude() const { return m_selectedLocation.longitude; }
    QString addressText() const { return m_addressText; }
    bool isLoading() const { return m_isLoading; }
    const PlaceFields &placeDetails() const { return _placeDetails(); }
    QString searchText() const { return m_searchText; }
    void setSearchText(const QString &text);
    bool showClearButton() const { return !m_searchText.isEmpty(); }
    QList<PlaceSuggestion> suggestions() const { return m_suggestions; }
    QString apiKey() const { return m_apiKey; }
    QString mapId() const { return m_mapId; }
    static int fadeDuration() { return 500; }
    static QColor footerColor();

    static GeoPoint normalised(double latitude, double longitude);
    // {"latitude", "longitude"} of the selected point.
    QVariantMap result() const;

    // When first shown: the initial point when both coordinates are given, else the device's.
    Q_INVOKABLE void start();
    Q_INVOKABLE void locateDevice();
    // A point picked on the map (or found): normalised, selected, its address asked for.
    Q_INVOKABLE void updateLocation(double latitude, double longitude);
    // A suggestion chosen in the search field.
    Q_INVOKABLE void selectPlace(const halvo::PlaceSuggestion &suggestion);
    // Closes the page with the result (also answered by `confirmed`).
    Q_INVOKABLE void confirmSelection();
    Q_INVOKABLE void clearSearch() { setSearchText(QString()); }

signals:
    void initialChanged();
    void selectedLocationChanged();
    void addressTextChanged();
    void isLoadingChanged();
    void searchTextChanged();
    void suggestionsChanged();
    void themeChanged();
    // The search field gives up the keyboard focus.
    void searchFocusReleased();
    void confirmed(const QVariantMap &result);

private:
    static QCoro::Task<> getCurrentLocationTask(QPointer<AddressPickerScreenState> self);
    static QCoro::Task<> _getDesktopFallbackLocation(QPointer<AddressPickerScreenState> self);
    static QCoro::Task<> _getAddressFromLatLng(QPointer<AddressPickerScreenState> self, GeoPoint point);
    static QCoro::Task<> _findPlaceDetail(
        QPointer<AddressPickerScreenState> self, QString placeId, GeoPoint point);
    // Reads the place details answered for the chosen place (kept as they were when unreadable).
    void takePlaceDetails(const PlaceDetails &details);
    static QCoro::Task<> placeSelectedTask(
        QPointer<AddressPickerScreenState> self, PlaceSuggestion suggestion);
    static QCoro::Task<> suggestTask(
        QPointer<AddressPickerScreenState> self, QString input, quint64 generation);
    void _promptEnableLocation();
    void setLoading(bool loading);
    void setAddressText(const QString &text);
    void setSelected(const GeoPoint &point);
    void askSuggestions();
    void showSnack(const QString &message, const QColor &background, const QString &icon, MessageKind kind);

    QVariant m_initialLatitude;
    QVariant m_initialLongitude;
    GeoPoint m_selectedLocation = kFirstLocation;
    QString m_addressText = QStringLiteral("Select an address");
    QString m_searchText;
    std::unique_ptr<PlacesClient> m_places;
    PlaceFields m_placeDetails;
    bool m_isLoading = false;
    QList<PlaceSuggestion> m_suggestions;
    QString m_apiKey;
    QString m_mapId;
    QTimer m_suggestTimer;
    quint64 m_suggestGeneration = 0;
    bool m_started = false;

    void _confirmSelection();
    void _getCurrentLocation();
    void _onPlaceSelected(const halvo::PlaceSuggestion &suggestion);
    const PlaceFields &_placeDetails() const { return m_placeDetails; }
    const GeoPoint &_selectedLocation() const { return m_selectedLocation; }
    void _updateLocation(double latitude, double longitude);
};

} // namespace halvo
