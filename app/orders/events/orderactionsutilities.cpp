// The card's utilities: the utility call, the file view, the links it opens and the instructions.

#include "orders/events/orderactionscardstate.h"

#include "backend/api/laborderapi.h"
#include "backend/appconfig.h"
#include "domain/numbertext.h"
#include "platform/urllauncher.h"
#include "shell/common/fileviewer/fileviewerstate.h"
#include "shell/feedback/presentationrequest.h"
#include "shell/feedback/widgethelper.h"
#include "shell/routing/router.h"

#include <QDebug>
#include <QUrlQuery>

#include <nlohmann/json.hpp>

namespace halvo {

namespace {

const QString kInstructionsDialog = QStringLiteral("OrderInstructionsDialog");

} // namespace

// Marks the code as running, awaits the call and turns its outcome into one toast. The mark set
// before the request is taken back on each path that still has a card.
QCoro::Task<> OrderActionsCardState::_callUtilityAction(LabOrderAction action)
{
    // The card can be destroyed while the request is pending; the QPointer then turns null, which
    // a plain `this` would not show.
    QPointer<OrderActionsCardState> self(this);
    if (m_order.isEmpty())
        co_return;
    const LabOrderItem order = *m_order.item();
    const QString code = action->action;
    setRunning(code, true);
    // Stays empty when the call throws, which is how the code after the try tells an exception
    // from an answer with success false.
    std::optional<ApiResponse<Json>> answer;
    QString exception;
    try {
        LabOrderApi api;
        auto call = api.performUtilityAction(code, order->labId, order->id, action->payload);
        // Awaited inside the try, so an exception raised while the request runs is caught here
        // too.
        answer = co_await std::move(call);
    } catch (const std::exception &e) {
        exception = QString::fromUtf8(e.what());
    }
    // Has to come before any use of a member after the wait.
    if (!self)
        co_return;
    if (!answer)
        showMessage(QStringLiteral("Error: ") + exception, MessageKind::Error);
    else if (answer->success)
        showMessage(action->label + QStringLiteral(" sent"), MessageKind::Success);
    else
        showMessage(answer->message, MessageKind::Error);
    setRunning(code, false);
}

QCoro::Task<> OrderActionsCardState::_openFileView(std::optional<JsonObject> payload)
{
    if (!payload) {
        qInfo().noquote() << "Cannot open file view: payload is null";
        co_return;
    }
    const Json &fileId = payload->value("fileId");
    const Json &fileName = payload->value("fileName");
    // Null is tested ahead of the type so that the log tells the two cases apart: a fileId of 42
    // passes here and stops at the string test below.
    if (fileId.is_null() || fileName.is_null()) {
        qInfo().noquote() << "Cannot open file view: fileId or fileName is null";
        co_return;
    }
    if (!fileId.is_string() || !fileName.is_string()) {
        qInfo().noquote() << "Cannot open file view: invalid types. Expected String for both";
        co_return;
    }
    if (!view()) {
        qInfo().noquote() << "Cannot open file view: context is not mounted";
        co_return;
    }
    // Needed by the catch block, which may run after the wait, when the card may be gone.
    QPointer<OrderActionsCardState> self(this);
    try {
        auto pushing = Router::instance()->pushPage(QString::fromLatin1(FileViewerState::kView),
            {{QStringLiteral("fileId"), QString::fromStdString(fileId.get<std::string>())},
                {QStringLiteral("fileName"), QString::fromStdString(fileName.get<std::string>())}});
        co_await std::move(pushing);
    } catch (const std::exception &e) {
        qInfo().noquote() << "Error opening file viewer: " + QString::fromUtf8(e.what());
        qInfo().noquote() << "Stack trace: (not available)";
        // The failure is logged in either case; the toast needs a living card.
        if (self)
            self->showMessage(
                QStringLiteral("Failed to open file: ") + QString::fromUtf8(e.what()), MessageKind::Error);
    }
}

QCoro::Task<> OrderActionsCardState::openFileView(std::optional<JsonObject> payload)
{
    return _openFileView(std::move(payload));
}

// Builds a link of scheme and path alone: "tel" with " 12345 " gives "tel:12345". A blank number
// or an invalid result gives an empty QUrl.
QUrl OrderActionsCardState::phoneLink(const QString &scheme, const QString &number)
{
    const QString trimmed = number.trimmed();
    if (trimmed.isEmpty())
        return {};
    QUrl url;
    url.setScheme(scheme);
    url.setPath(trimmed);
    return url.isValid() ? url : QUrl();
}

QUrl OrderActionsCardState::mapSearchLink(double latitude, double longitude)
{
    // The default applies only when the key has no value. A configured base that fails the checks
    // below gives an empty QUrl, not the default.
    const QString base = AppConfig::instance()
                             .get(QString::fromLatin1(kMapSearchKey))
                             .value_or(QStringLiteral("https://maps.google.com/maps"));
    QUrl url(base, QUrl::StrictMode);
    const bool loopback
        = url.host() == QLatin1String("127.0.0.1") || url.host() == QLatin1String("localhost");
    // Plain http is accepted for the two loopback names only; any other host needs https.
    if (!url.isValid() || url.host().isEmpty()
        || !(url.scheme() == QLatin1String("https") || (url.scheme() == QLatin1String("http") && loopback)))
        return {};
    // Starts from the base's own query, so parameters already in it are kept and "q" is added
    // after them, latitude first: 12.5 and -3.25 give "12.5,-3.25".
    QUrlQuery query(url);
    query.addQueryItem(QStringLiteral("q"),
        shortestNumberText(latitude, WholeNumber::WithoutPoint) + u','
            + shortestNumberText(longitude, WholeNumber::WithoutPoint));
    url.setQuery(query);
    return url;
}

// Accepts absolute http or https links with a host. A relative text such as "docs/7.pdf" has no
// host and gives an empty QUrl.
QUrl OrderActionsCardState::prescriptionLink(const QString &text)
{
    const QUrl url(text.trimmed(), QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty()
        || (url.scheme() != QLatin1String("https") && url.scheme() != QLatin1String("http")))
        return {};
    return url;
}

// Takes the card as a QPointer because callers do not await this task, so it can outlast the card.
QCoro::Task<> OrderActionsCardState::openLink(
    QPointer<OrderActionsCardState> self, QUrl url, QString cannotOpen)
{
    auto opening = UrlLauncher::launch(std::move(url), cannotOpen);
    const std::optional<QString> failure = co_await std::move(opening);
    // An empty optional means there is nothing to report; otherwise the launcher's returned text
    // is shown.
    if (failure && self)
        self->showMessage(*failure, MessageKind::Error);
}

QCoro::Task<> OrderActionsCardState::showInstructions(QPointer<QObject> view, QString text)
{
    PresentationRequest *request = PresentationRequest::ownView(kInstructionsDialog,
        {{QStringLiteral("title"), QStringLiteral("Special Instructions")}, {QStringLiteral("text"), text},
            {QStringLiteral("closeText"), QStringLiteral("Close")}});
    // Taken before present(), so the wait below does not need the request pointer again.
    const PendingAnswer answer = request->pendingAnswer();
    WidgetHelper::present(request, view);
    auto waiting = answer.wait();
    co_await waiting;
}

} // namespace halvo
