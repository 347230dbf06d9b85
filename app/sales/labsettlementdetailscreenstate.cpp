/*
 * Holds one settlement and works out from it the texts, colours and row lists that the page binds
 * to. A load runs on the client kept in m_api, and its answer is stored only if no later load has
 * begun; a recorded payment stores the settlement its own request returns. The section getters
 * keep no results but compute on each read, so bindings follow only when contentChanged or
 * breakdownChanged is emitted. The coroutines are static and hold the page through a QPointer,
 * since it may be destroyed while they wait, and they test it before touching any member.
 */
#include "sales/labsettlementdetailscreenstate.h"

#include "backend/api/settlementapi.h"
#include "backend/apiservice.h"
#include "platform/urllauncher.h"
#include "sales/settlementkit.h"
#include "shell/common/failuretext.h"
#include "shell/routing/router.h"
#include "shell/theme/themecontroller.h"

#include <QDebug>

namespace halvo {

namespace {

using settlements::DetailSections;
using settlements::variantList;

// The text form of a failure.
QString failureText(const std::exception &e)
{
    // An ApiError brings its own text; another exception gets a prefix, so a what() of "timeout"
    // reads "Exception: timeout".
    if (const auto *api = dynamic_cast<const ApiError *>(&e))
        return api->text();
    return QStringLiteral("Exception: ") + QString::fromUtf8(e.what());
}

} // namespace

LabSettlementDetailScreenState::LabSettlementDetailScreenState(QObject *parent)
    : ScreenState(parent)
{
    followChanges({ChangeNotes::Kind::Settlement, ChangeNotes::Kind::Lab});
    // Loading from the start: the first load comes with the view.
    setLoading(true);
    connect(this, &ViewState::mediaChanged, this, &LabSettlementDetailScreenState::layoutChanged);
    // Colours are taken from the current tokens at each read, so a theme change has to announce
    // the content although the settlement is the same.
    connect(ThemeController::instance(), &ThemeController::changed, this,
        &LabSettlementDetailScreenState::contentChanged);
    connect(ThemeController::instance(), &ThemeController::changed, this,
        &LabSettlementDetailScreenState::breakdownChanged);
    connect(
        Router::instance(), &Router::stackChanged, this, &LabSettlementDetailScreenState::navigationChanged);
    // The breakdown boxes are notified by breakdownChanged alone, yet they depend on the
    // settlement too, so a content change is passed on to them.
    connect(this, &LabSettlementDetailScreenState::contentChanged, this,
        &LabSettlementDetailScreenState::breakdownChanged);
    connect(this, &LabSettlementDetailScreenState::layoutChanged, this,
        &LabSettlementDetailScreenState::breakdownChanged);
}

LabSettlementDetailScreenState::~LabSettlementDetailScreenState() = default;

// Only stores the id. A load already running keeps the id it was started with, and the new one is
// used by the next load.
void LabSettlementDetailScreenState::setSettlementId(const QString &id)
{
    if (id == m_settlementId)
        return;
    m_settlementId = id;
    emit settlementIdChanged();
}

// The order decides what wins. Loading comes first, so the page does not show as empty before its
// first load; an error comes before the settlement, so a failed reload shows the failure even
// though the earlier settlement is still stored. During a refresh loading is off, which leaves the
// content up.
ScreenState::ContentArea LabSettlementDetailScreenState::settledArea() const
{
    if (loading())
        return ContentArea::Loading;
    if (hasError())
        return ContentArea::Error;
    if (!m_settlement)
        return ContentArea::Empty;
    return ContentArea::Content;
}

// The limits themselves belong to the lower step: 901 gives 28, 900 gives 20, 601 gives 20 and 600
// gives 16.
int LabSettlementDetailScreenState::sideMargin() const
{
    if (mediaWidth() > 900)
        return 28;
    return mediaWidth() > 600 ? 20 : 16;
}

void LabSettlementDetailScreenState::setBreakdownWidth(double width)
{
    if (width == m_breakdownWidth)
        return;
    m_breakdownWidth = width;
    // Not layoutChanged: the card's width follows the margins that signal changes.
    emit breakdownChanged();
}

// Does not go through section(), which takes only parts without arguments, while this one needs
// the width the card last reported (0 until it does).
QList<QList<SettlementFigureBox>> LabSettlementDetailScreenState::breakdownRows() const
{
    if (!m_settlement)
        return {};
    const ReportTokens t = tokens();
    return DetailSections(*m_settlement, t).desktopBreakdown(m_breakdownWidth);
}

QVariantList LabSettlementDetailScreenState::breakdownRowList() const
{
    QVariantList rows;
    // The explicit QVariant keeps each row a list of its own; appending a bare QVariantList would
    // pick the overload that joins lists and flatten the rows into one.
    for (const QList<SettlementFigureBox> &row : breakdownRows())
        rows.append(QVariant(variantList(row)));
    return rows;
}

QList<SettlementInfoRow> LabSettlementDetailScreenState::mobileBreakdownRows() const
{
    return section(&DetailSections::mobileBreakdown);
}

QVariantList LabSettlementDetailScreenState::mobileBreakdownList() const
{
    return variantList(mobileBreakdownRows());
}

QString LabSettlementDetailScreenState::barTitle() const
{
    return section(&DetailSections::barTitle, QStringLiteral("Settlement"));
}

QString LabSettlementDetailScreenState::reference() const
{
    return section(&DetailSections::reference);
}

QString LabSettlementDetailScreenState::labName() const
{
    return section(&DetailSections::labName);
}

QString LabSettlementDetailScreenState::period() const
{
    return section(&DetailSections::period);
}

QString LabSettlementDetailScreenState::statusLabel() const
{
    return section(&DetailSections::statusLabel);
}

QColor LabSettlementDetailScreenState::statusColor() const
{
    return section(&DetailSections::statusColor);
}

QString LabSettlementDetailScreenState::directionLabel() const
{
    return section(&DetailSections::directionLabel);
}

QColor LabSettlementDetailScreenState::directionColor() const
{
    return section(&DetailSections::directionColor);
}

// Built anew on each call, and a default section without a settlement. The payment getters each
// read one field of it.
settlements::PaymentSection LabSettlementDetailScreenState::paymentSection() const
{
    return section(&DetailSections::payment);
}

QVariantList LabSettlementDetailScreenState::bankRowList() const
{
    return variantList(paymentSection().bankRows);
}

QString LabSettlementDetailScreenState::ordersTitle() const
{
    return section(&DetailSections::ordersTitle);
}

QString LabSettlementDetailScreenState::ordersSubtitle() const
{
    return section(&DetailSections::ordersSubtitle);
}

QList<SettlementOrderRow> LabSettlementDetailScreenState::orderRows() const
{
    return section(&DetailSections::orderRows);
}

QVariantList LabSettlementDetailScreenState::orderRowList() const
{
    return variantList(orderRows());
}

QList<SettlementDocTile> LabSettlementDetailScreenState::documentTiles() const
{
    return section(&DetailSections::documentTiles);
}

QVariantList LabSettlementDetailScreenState::documentTileList() const
{
    return variantList(documentTiles());
}

QList<SettlementInfoRow> LabSettlementDetailScreenState::gstRows() const
{
    return section(&DetailSections::gstRows);
}

QVariantList LabSettlementDetailScreenState::gstRowList() const
{
    return variantList(gstRows());
}

QList<SettlementInfoRow> LabSettlementDetailScreenState::metadataRows() const
{
    return section(&DetailSections::metadataRows);
}

QVariantList LabSettlementDetailScreenState::metadataRowList() const
{
    return variantList(metadataRows());
}

QString LabSettlementDetailScreenState::paymentPrompt() const
{
    return QStringLiteral("Lab owes Halvo ") + settlements::fmtMoney(paymentSection().amount);
}

// Surrounding blanks do not count: " ab " is two characters and refused, " abc " passes. A text of
// blanks alone gets the first message, not the length one.
std::optional<QString> LabSettlementDetailScreenState::checkTransaction(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return QStringLiteral("Please enter a transaction ID");
    if (trimmed.size() < 3)
        return QStringLiteral("Transaction ID must be at least 3 characters");
    return std::nullopt;
}

bool LabSettlementDetailScreenState::canGoBack() const
{
    return Router::instance()->canPop();
}

void LabSettlementDetailScreenState::_load()
{
    // A refresh sets m_refreshing beforehand, and that alone decides between the spinner and
    // keeping the content.
    setLoading(!m_refreshing);
    setError(std::nullopt);
    emit statusChanged();
    try {
        if (!m_api)
            m_api = std::make_shared<SettlementApi>();
    } catch (const std::exception &e) {
        // No coroutine will start after this failure, so the flags that fetch would reset are
        // reset here; otherwise the spinner or overlay would stay.
        qInfo().noquote() << "Error loading settlement:" << e.what();
        setError(QString::fromLatin1(kLoadFailed));
        setLoading(false);
        m_refreshing = false;
        emit statusChanged();
        return;
    }
    // The generation taken here is what fetch compares later, so beginning another load makes this
    // answer stale. The shared pointer is passed along so that the client outlives the page if the
    // request is still running.
    fetch(QPointer<LabSettlementDetailScreenState>(this), m_api, beginRequest(), m_settlementId);
}

void LabSettlementDetailScreenState::fetchContent()
{
    _load();
}

void LabSettlementDetailScreenState::_refresh()
{
    // Must be set before _load, which reads it to decide whether to show the spinner.
    m_refreshing = true;
    emit statusChanged();
    _load();
}

void LabSettlementDetailScreenState::refresh()
{
    _refresh();
}

// The parameters are taken by value because they must live in the coroutine's frame across the
// wait; a reference to a member could outlive the page.
QCoro::Task<> LabSettlementDetailScreenState::fetch(QPointer<LabSettlementDetailScreenState> self,
    std::shared_ptr<SettlementApi> api, quint64 generation, QString settlementId)
{
    std::optional<SettlementResponse> answer;
    QString refusal;
    try {
        auto call = api->getSettlement(settlementId);
        answer.emplace(co_await std::move(call));
    } catch (const std::exception &e) {
        qInfo().noquote() << "Error loading settlement:" << failureText(e);
        // Stays empty when the failure is not a refusal, and the general load message is then used
        // below.
        refusal = FailureText::refusal(e);
    }
    // Gone, or overtaken by a later load: the answer is dropped.
    if (!self || !self->isCurrent(generation))
        co_return;
    // A refusal says why the role may not see it.
    if (answer)
        self->m_settlement = std::move(answer);
    else
        self->setError(refusal.isEmpty() ? QString::fromLatin1(kLoadFailed) : refusal);
    // Reached only by the latest load. An overtaken one has returned above without touching these
    // flags, as they now belong to its successor. After a failure the earlier settlement stays
    // stored.
    self->setLoading(false);
    self->m_refreshing = false;
    emit self->statusChanged();
    emit self->contentChanged();
}

void LabSettlementDetailScreenState::_handleBackNavigation()
{
    if (Router::instance()->canPop())
        Router::instance()->pop();
}

void LabSettlementDetailScreenState::handleBackNavigation()
{
    _handleBackNavigation();
}

void LabSettlementDetailScreenState::_openPaymentLink()
{
    const QString link = paymentSection().link;
    if (link.isEmpty())
        return;
    openLink(QPointer<LabSettlementDetailScreenState>(this), link);
}

void LabSettlementDetailScreenState::openPaymentLink()
{
    _openPaymentLink();
}

QCoro::Task<> LabSettlementDetailScreenState::openLink(
    QPointer<LabSettlementDetailScreenState> self, QString link)
{
    // Only a web address goes to the browser: no other scheme, no link the parser would mend.
    const QUrl url(link, QUrl::StrictMode);
    // Starts as failed, so an address that is not a web one skips the launch and still ends in the
    // message. A launch that succeeds replaces it with no value, which ends the method quietly.
    std::optional<QString> failure = QString::fromLatin1(kLinkFailed);
    if (UrlLauncher::isWebAddress(url)) {
        auto opening
            = UrlLauncher::launch(url, QString::fromLatin1(kLinkFailed), UrlLauncher::Mode::External);
        failure = co_await std::move(opening);
    }
    if (!self || !failure)
        co_return;
    // A more exact reason goes to the log only; the user sees the same general text either way.
    if (*failure != QLatin1String(kLinkFailed))
        qInfo().noquote() << "Opening the payment link failed:" << *failure;
    self->showMessage(QString::fromLatin1(kLinkFailed), false);
}

void LabSettlementDetailScreenState::_showPaymentDialog()
{
    // The section decides whether a payment can be recorded. A second call while the dialog is
    // open is ignored, as it would clear the busy flag of a payment under way.
    if (!canRecordPayment() || m_dialogOpen)
        return;
    m_dialogOpen = true;
    setBusy(false);
    m_transactionError.clear();
    emit paymentDialogChanged();
}

void LabSettlementDetailScreenState::showPaymentDialog()
{
    _showPaymentDialog();
}

void LabSettlementDetailScreenState::closePaymentDialog()
{
    // While a payment is being sent the dialog stays; pay closes it when the answer or failure
    // arrives.
    if (!m_dialogOpen || busy())
        return;
    m_dialogOpen = false;
    m_transactionError.clear();
    emit paymentDialogChanged();
}

void LabSettlementDetailScreenState::_submit(const QString &transactionText)
{
    // The busy test keeps a second press from sending the payment twice.
    if (!m_dialogOpen || busy() || !m_settlement)
        return;
    if (const std::optional<QString> message = checkTransaction(transactionText)) {
        m_transactionError = *message;
        emit paymentDialogChanged();
        return;
    }
    m_transactionError.clear();
    // Set before pay is called, because a QCoro task starts running at once and pay clears the
    // flag itself at its end.
    setBusy(true);
    emit paymentDialogChanged();
    // The id comes from the settlement on screen, not from m_settlementId, which may have been set
    // anew since the load.
    pay(QPointer<LabSettlementDetailScreenState>(this), (*m_settlement)->id.value_or(QString()),
        transactionText.trimmed());
}

void LabSettlementDetailScreenState::send(const QString &transactionText)
{
    _submit(transactionText);
}

QCoro::Task<> LabSettlementDetailScreenState::pay(
    QPointer<LabSettlementDetailScreenState> self, QString settlementId, QString transactionId)
{
    std::optional<SettlementResponse> answer;
    QString failure;
    try {
        // A client for this one request.
        SettlementApi api;
        // The client is a local of the coroutine, so it lasts until the answer is in, even if the
        // page goes first.
        auto call = api.processPayment(settlementId, transactionId);
        answer.emplace(co_await std::move(call));
    } catch (const std::exception &e) {
        failure = failureText(e);
    }
    if (!self)
        co_return;
    // The dialog closes after a failure as well; the reason is then given in the message.
    self->m_dialogOpen = false;
    self->setBusy(false);
    if (answer) {
        self->m_settlement = std::move(answer);
        self->setLoading(false);
        emit self->statusChanged();
        emit self->contentChanged();
    }
    emit self->paymentDialogChanged();
    // Still true after the move above: a moved-from optional keeps its engaged state, only its
    // content is gone.
    if (answer) {
        ChangeNotes::publish(ChangeNotes::Kind::Settlement, settlementId, {}, self);
        self->showMessage(QString::fromLatin1(kPaid), true);
    } else {
        self->showMessage(QString::fromLatin1(kPaymentFailed) + failure, false);
    }
}

void LabSettlementDetailScreenState::openDocument(int index)
{
    const QList<SettlementDocTile> tiles = documentTiles();
    // Without a settlement the tile list is empty and every index is turned away here, which is
    // what allows m_settlement to be dereferenced below. The last test stops a double tap from
    // opening two viewers.
    if (index < 0 || index >= tiles.size() || !tiles.at(index).canOpen || m_viewingDocument)
        return;
    const DetailSections s(*m_settlement, tokens());
    viewDocument(QPointer<LabSettlementDetailScreenState>(this),
        {{QStringLiteral("fileId"), tiles.at(index).fileId},
            {QStringLiteral("fileName"), s.documentTitle(tiles.at(index))}});
}

QCoro::Task<> LabSettlementDetailScreenState::viewDocument(
    QPointer<LabSettlementDetailScreenState> self, QVariantMap file)
{
    // Set before the page is pushed and held until the awaited push finishes, so openDocument
    // ignores further taps meanwhile.
    self->m_viewingDocument = true;
    auto viewing = Router::instance()->pushPage(QString::fromLatin1(kFileViewer), file);
    co_await std::move(viewing);
    if (self)
        self->m_viewingDocument = false;
}

} // namespace halvo
