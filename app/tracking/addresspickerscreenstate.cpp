/*
 * Keeps the state of a map point picker. A point comes from the initial coordinates, the device,
 * an IP lookup, the map or a chosen suggestion, and place lookups supply its address and details.
 * The lookups are static coroutines holding a QPointer, because the page may be destroyed while
 * they wait; they test it before they touch the page again. An address answer is matched against
 * the selected point, and a suggestion answer against a generation counter, so that late ones are
 * dropped.
 */
#include "tracking/addresspickerscreenstate.h"

#include "domain/numbertext.h"
#include "shell/feedback/widgethelper.h"
#include "shell/icons/iconhelper.h"
#include "shell/routing/router.h"
#include "shell/theme/fixedcolors.h"
#include "shell/theme/themecontroller.h"
#include "tracking/directionsclient.h"
#include "tracking/ipgeolocationclient.h"
#include "tracking/locationutils.h"
#include "tracking/mapsettings.h"

#include <QDebug>

#include <nlohmann/json.hpp>

#include <cmath>

namespace halvo {

namespace {

bool isCoordinate(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return false;
    bool ok = false;
    const double d = value.toDouble(&ok);
    return ok && std::isfinite(d);
}

} // namespace

AddressPickerScreenState::AddressPickerScreenState(QObject *parent)
    : ViewState(MessageStyle::Floating, parent)
    , m_places(std::make_unique<PlacesClient>())
    , m_apiKey(maps::apiKey())
    , m_mapId(maps::setting(QStringLiteral("PICKER_MAP_ID")))
{
    // Every start() of this timer begins the delay anew, so a request goes out only after a pause
    // in typing: changes at 0, 300 and 600 ms lead to one request, at 1400 ms.
    m_suggestTimer.setSingleShot(true);
    m_suggestTimer.setInterval(kSuggestionDelayMs);
    connect(&m_suggestTimer, &QTimer::timeout, this, &AddressPickerScreenState::askSuggestions);
    // footerColor is computed on each read and stored nowhere, so its bindings need this forwarded
    // signal to read it again.
    connect(ThemeController::instance(), &ThemeController::changed, this,
        &AddressPickerScreenState::themeChanged);
}

AddressPickerScreenState::~AddressPickerScreenState() = default;

void AddressPickerScreenState::setInitialLatitude(const QVariant &value)
{
    m_initialLatitude = value;
    emit initialChanged();
}

void AddressPickerScreenState::setInitialLongitude(const QVariant &value)
{
    m_initialLongitude = value;
    emit initialChanged();
}

QString AddressPickerScreenState::title() const
{
    return isCoordinate(m_initialLatitude) ? QStringLiteral("Change Location")
                                           : QStringLiteral("Pick a Location");
}

QColor AddressPickerScreenState::footerColor()
{
    const ThemeController *theme = ThemeController::instance();
    return theme->current().isDark() ? theme->colors().surface : QColor(Qt::white);
}

// Both ways of selecting a point pass through here before setSelected, so the equality tests on
// points compare values in the same form.
GeoPoint AddressPickerScreenState::normalised(double latitude, double longitude)
{
    return {DirectionsClient::normaliseLatitude(latitude), DirectionsClient::normaliseLongitude(longitude)};
}

QVariantMap AddressPickerScreenState::result() const
{
    return {{QStringLiteral("latitude"), m_selectedLocation.latitude},
        {QStringLiteral("longitude"), m_selectedLocation.longitude}};
}

void AddressPickerScreenState::start()
{
    if (m_started)
        return;
    // Set before either path runs, so a second call neither asks for the position again nor
    // replaces a point the user has picked since.
    m_started = true;
    if (isCoordinate(m_initialLatitude) && isCoordinate(m_initialLongitude))
        _updateLocation(m_initialLatitude.toDouble(), m_initialLongitude.toDouble());
    else
        _getCurrentLocation();
}

void AddressPickerScreenState::setLoading(bool loading)
{
    if (loading == m_isLoading)
        return;
    m_isLoading = loading;
    emit isLoadingChanged();
}

void AddressPickerScreenState::setAddressText(const QString &text)
{
    if (text == m_addressText)
        return;
    m_addressText = text;
    emit addressTextChanged();
}

void AddressPickerScreenState::setSelected(const GeoPoint &point)
{
    if (point == m_selectedLocation)
        return;
    m_selectedLocation = point;
    emit selectedLocationChanged();
}

void AddressPickerScreenState::_getCurrentLocation()
{
    getCurrentLocationTask(QPointer(this));
}

void AddressPickerScreenState::locateDevice()
{
    _getCurrentLocation();
}

// Selects the device's position or, when that fails, the one found by IP address. isLoading covers
// this search only; the address lookup that updateLocation starts runs on by itself afterwards.
QCoro::Task<> AddressPickerScreenState::getCurrentLocationTask(QPointer<AddressPickerScreenState> self)
{
    self->setLoading(true);
    qDebug().noquote() << "Getting current location on init";
    std::optional<QString> failure;
    try {
        auto asking = getCurrentLocation();
        const DevicePosition position = co_await std::move(asking);
        if (!self)
            co_return;
        qDebug().noquote() << "Location retrieved: " + position.toString();
        self->updateLocation(position.latitude, position.longitude);
    } catch (const LocationError &error) {
        // The message is carried out of the handler because C++ does not allow co_await inside a
        // catch block, and the fallback below has to wait.
        failure = error.message();
    }
    if (failure) {
        if (!self)
            co_return;
        qDebug().noquote() << "Error getting location: " + *failure;
        qDebug().noquote() << "Falling back to IP-based location on desktop";
        auto locating = _getDesktopFallbackLocation(self);
        co_await std::move(locating);
        if (!self)
            co_return;
        // Shown even when the IP lookup gave a point, since that point is only a rough one.
        self->_promptEnableLocation();
    }
    self->setLoading(false);
}

QCoro::Task<> AddressPickerScreenState::_getDesktopFallbackLocation(QPointer<AddressPickerScreenState> self)
{
    // Lives in the coroutine's frame, so it lasts until its answer has arrived.
    IpGeolocationClient client;
    auto locating = client.locate();
    const IpLocationAnswer answer = co_await std::move(locating);
    if (!self)
        co_return;
    // Only a Point moves the selection. The other answers are logged and the selected point stays,
    // which is kFirstLocation if none was chosen before.
    switch (answer.kind) {
    case IpLocationAnswer::Point:
        self->updateLocation(answer.latitude, answer.longitude);
        break;
    case IpLocationAnswer::UnreadableCoordinates:
        qDebug().noquote() << "IP location answer has coordinates that cannot be read";
        break;
    case IpLocationAnswer::OtherAnswer:
        qDebug().noquote() << QStringLiteral("IP location lookup failed: HTTP %1 %2")
                                  .arg(answer.status)
                                  .arg(QString::fromUtf8(answer.body.left(500)));
        break;
    case IpLocationAnswer::Failed:
        qDebug().noquote() << "Failed to get desktop fallback location: " + answer.error;
        break;
    case IpLocationAnswer::NotAsked:
        qDebug().noquote() << "Failed to get desktop fallback location: no IP location service is configured";
        break;
    }
}

void AddressPickerScreenState::_promptEnableLocation()
{
    // Runs on a later pass of the event loop. With this as the context object, the call is dropped
    // if the page is destroyed first.
    QTimer::singleShot(0, this, [this] {
        showSnack(QStringLiteral("Please enable location services for accurate results."),
            FixedColors::orange, QStringLiteral("map-pin"), MessageKind::Info);
    });
}

void AddressPickerScreenState::showSnack(
    const QString &message, const QColor &background, const QString &icon, MessageKind kind)
{
    showMessage(
        Toast::floatingToast(message, background, AppIconData(IconHelper::getLucideIcon(icon))), kind);
}

void AddressPickerScreenState::_updateLocation(double latitude, double longitude)
{
    // Besides being no place on a map, a NaN never equals itself, so the point test after the
    // address lookup would reject every answer for it.
    if (!std::isfinite(latitude) || !std::isfinite(longitude))
        return;
    const GeoPoint point = normalised(latitude, longitude);
    // Must come before the lookup, which compares its own point with the selected one when the
    // answer arrives.
    setSelected(point);
    _getAddressFromLatLng(QPointer(this), point);
}

void AddressPickerScreenState::updateLocation(double latitude, double longitude)
{
    _updateLocation(latitude, longitude);
}

QCoro::Task<> AddressPickerScreenState::_getAddressFromLatLng(
    QPointer<AddressPickerScreenState> self, GeoPoint point)
{
    const QString query
        = shortestNumberText(point.latitude) + QStringLiteral(", ") + shortestNumberText(point.longitude);
    auto searching = self->m_places->searchByText(query);
    const TextSearchAnswer answer = co_await std::move(searching);
    if (!self || self->m_selectedLocation != point)
        co_return; // the point changed meanwhile: the label stays with the selected one
    if (answer.kind == TextSearchAnswer::Failed) {
        qDebug().noquote() << "Error fetching address: " + answer.error;
        co_return;
    }
    if (answer.kind != TextSearchAnswer::Answered || answer.status != u"OK" || !answer.hasResult)
        co_return;
    // Not awaited: a QCoro task starts running when called and goes on after its handle is
    // discarded, so the label below does not wait for the details.
    if (!answer.placeId.isEmpty())
        _findPlaceDetail(self, answer.placeId, point);
    self->setAddressText(answer.formattedAddress.value_or(QStringLiteral("Unknown location")));
}

// Fills in the place details for a point that is already selected; neither the point nor the label
// changes here.
QCoro::Task<> AddressPickerScreenState::_findPlaceDetail(
    QPointer<AddressPickerScreenState> self, QString placeId, GeoPoint point)
{
    auto fetching = self->m_places->getDetailsByPlaceId(placeId);
    const PlaceDetailsAnswer answer = co_await std::move(fetching);
    if (!self || self->m_selectedLocation != point)
        co_return;
    if (answer.kind != PlaceDetailsAnswer::Answered || !answer.details.hasGeometry)
        co_return;
    self->takePlaceDetails(answer.details);
}

void AddressPickerScreenState::_onPlaceSelected(const PlaceSuggestion &suggestion)
{
    // Suggestions can still arrive in two ways: a request waiting for the timer is cancelled here,
    // and one already sent is outdated by the counter.
    m_suggestTimer.stop();
    ++m_suggestGeneration; // an answer still on its way lists nothing
    if (!m_suggestions.isEmpty()) {
        m_suggestions.clear();
        emit suggestionsChanged();
    }
    // Clearing the text later does not disturb the chosen place, because placeSelectedTask depends
    // on neither the search text nor the generation.
    QTimer::singleShot(kClearAfterChoiceMs, this, [this] {
        setSearchText(QString());
        emit searchFocusReleased();
    });
    // Without an id there is nothing to look up: the search is still cleared, but the selected
    // point and its label stay.
    if (suggestion.placeId.isEmpty())
        return;
    placeSelectedTask(QPointer(this), suggestion);
}

void AddressPickerScreenState::selectPlace(const halvo::PlaceSuggestion &suggestion)
{
    _onPlaceSelected(suggestion);
}

void AddressPickerScreenState::takePlaceDetails(const PlaceDetails &details)
{
    // The member is assigned only after both conversions have succeeded, so an exception leaves
    // the earlier details whole.
    try {
        m_placeDetails = LocationHelper::parseGooglePlaceDetails(
            LocationHelper::convertPlacesDetailsResponseToJson(details));
    } catch (const JsonReadError &error) {
        qDebug().noquote() << "Error reading place details: " + error.message();
    }
}

// Takes the suggestion by value, so the coroutine's frame holds its own copy; the caller's
// reference need not last until the answer comes.
QCoro::Task<> AddressPickerScreenState::placeSelectedTask(
    QPointer<AddressPickerScreenState> self, PlaceSuggestion suggestion)
{
    self->setLoading(true);
    auto fetching = self->m_places->getDetailsByPlaceId(suggestion.placeId);
    const PlaceDetailsAnswer answer = co_await std::move(fetching);
    if (!self)
        co_return;
    // An answer without geometry gives no point to select. Loading has to be switched off on this
    // way out as well, or the page would stay busy.
    if (answer.kind != PlaceDetailsAnswer::Answered || !answer.details.hasGeometry) {
        self->setLoading(false);
        co_return;
    }
    self->takePlaceDetails(answer.details);
    self->setAddressText(
        suggestion.description.isEmpty() ? QStringLiteral("Unknown location") : suggestion.description);
    // Set directly instead of through _updateLocation, which would look up an address and replace
    // the suggestion's description as the label.
    self->setSelected(normalised(answer.details.latitude, answer.details.longitude));
    self->setLoading(false);
}

void AddressPickerScreenState::setSearchText(const QString &text)
{
    if (text == m_searchText)
        return;
    m_searchText = text;
    emit searchTextChanged();
    // Raised before the test for blank text, so clearing the field outdates a request too: if
    // "par" was asked as generation 4, clearing makes it 5 and the answer for 4 is dropped.
    ++m_suggestGeneration;
    if (text.trimmed().isEmpty()) {
        m_suggestTimer.stop();
        if (!m_suggestions.isEmpty()) {
            m_suggestions.clear();
            emit suggestionsChanged();
        }
        return;
    }
    m_suggestTimer.start();
}

void AddressPickerScreenState::askSuggestions()
{
    // Text and generation are read together when the timer fires. They belong together because
    // setSearchText raises the counter with each change of the text.
    suggestTask(QPointer(this), m_searchText, m_suggestGeneration);
}

QCoro::Task<> AddressPickerScreenState::suggestTask(
    QPointer<AddressPickerScreenState> self, QString input, quint64 generation)
{
    auto asking = self->m_places->autocomplete(input);
    const AutocompleteAnswer answer = co_await std::move(asking);
    // Tested before the failure below, so an error for text the user has already changed shows no
    // message.
    if (!self || generation != self->m_suggestGeneration)
        co_return; // the text changed meanwhile
    if (answer.kind == AutocompleteAnswer::Failed) {
        self->showSnack(answer.failureText, ThemeController::instance()->colors().error,
            QStringLiteral("alert-circle"), MessageKind::Error);
        co_return;
    }
    if (answer.kind != AutocompleteAnswer::Suggestions)
        co_return;
    self->m_suggestions = answer.suggestions;
    emit self->suggestionsChanged();
}

void AddressPickerScreenState::_confirmSelection()
{
    // Taken once, so the signal and the router get the same point even if a slot connected to
    // confirmed changes the selection.
    const QVariantMap picked = result();
    emit confirmed(picked);
    Router::instance()->popWithResult(picked);
}

void AddressPickerScreenState::confirmSelection()
{
    _confirmSelection();
}

} // namespace halvo
