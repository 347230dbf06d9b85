/*
 * Turns the held order into the rows, title, hint and file names of its reports, and runs the
 * sheet, the viewer and the deletion started from them. What is shown is computed on request from
 * m_order and m_clock, so orderChanged makes bindings read it again. The viewing and deleting ids
 * mark a report with a running action and are announced by markersChanged. The coroutines hold a
 * QPointer and check it after waiting, because the card can be destroyed meanwhile. An order that
 * comes back goes out through handOrder and is not stored here.
 */
#include "orders/page/laborderreportscardstate.h"

#include "backend/api/laborderapi.h"
#include "backend/helpers/datehelper.h"
#include "orders/page/ordercardparts.h"
#include "orders/sheets/ordersheets.h"
#include "shell/common/fileviewer/fileviewerstate.h"
#include "shell/feedback/widgethelper.h"
#include "shell/routing/router.h"

#include <QDate>
#include <QRegularExpression>

namespace halvo {

LabOrderReportsCardState::LabOrderReportsCardState(QObject *parent)
    : OrderPageCardState(parent)
{
}

void LabOrderReportsCardState::setOrder(const OrderRecord &order)
{
    // An equal record stops here, so bindings are not evaluated again for an unchanged order.
    if (order == m_order)
        return;
    m_order = order;
    emit orderChanged();
}

QString LabOrderReportsCardState::title() const
{
    const auto &order = m_order.item();
    // A missing order and a missing report list both count as 0.
    const qsizetype count = order && (*order)->reports ? (*order)->reports->size() : 0;
    return QStringLiteral("Reports (%1)").arg(count);
}

std::optional<LabOrderAction> LabOrderReportsCardState::_action(const QString &code) const
{
    if (!m_order.item())
        return std::nullopt;
    return OrderAllowed::action(*m_order.item(), code);
}

bool LabOrderReportsCardState::_canGenerateReport() const
{
    return m_order.item() && OrderAllowed::event(*m_order.item(), QStringLiteral("GENERATE_REPORT"));
}

bool LabOrderReportsCardState::canGenerateReport() const
{
    return _canGenerateReport();
}

bool LabOrderReportsCardState::_canGeneratePartialReport() const
{
    return m_order.item() && OrderAllowed::event(*m_order.item(), QStringLiteral("GENERATE_PARTIAL_REPORT"));
}

bool LabOrderReportsCardState::canGeneratePartialReport() const
{
    return _canGeneratePartialReport();
}

QString LabOrderReportsCardState::emptyHint() const
{
    // The text points to a button, so it stays empty when neither kind of report can be generated.
    return _canGenerateReport() || _canGeneratePartialReport()
        ? QStringLiteral("Use the button above to generate a report.")
        : QString();
}

QStringList LabOrderReportsCardState::_resolveItemNames(const LabReport &report) const
{
    QStringList names;
    if (!report->items || !m_order.item())
        return names;
    const auto &lines = (*m_order.item())->items;
    // The outer loop runs over the report's ids, which gives the names the report's order. An id
    // without a matching line is skipped, so there can be fewer names than ids.
    for (const QString &testId : *report->items) {
        for (const LabOrderLineItem &line : lines) {
            if (line->labTestId == testId) {
                names << line->testName;
                // The first matching line wins: a test that the order lists twice still adds one
                // name for the id.
                break;
            }
        }
    }
    return names;
}

QStringList LabOrderReportsCardState::resolveItemNames(const LabReport &report) const
{
    return _resolveItemNames(report);
}

bool LabOrderReportsCardState::isPartial(const LabReport &report) const
{
    // A report without its list of tests is not taken as partial.
    if (!report->items || !m_order.item())
        return false;
    // Only the counts are compared: 2 tests of an order with 3 lines are partial, 3 of 3 are not.
    return report->items->size() < (*m_order.item())->items.size();
}

QString LabOrderReportsCardState::_formatDateToLocal(
    const std::optional<DateTime> &instant, const OrderClock &clock)
{
    if (!instant)
        return {};
    return DateHelper::formatWallClock(clock.wallClock(*instant), QStringLiteral("MMM d, y h:mm a"));
}

QString LabOrderReportsCardState::_formatDateForFilename(
    const std::optional<DateTime> &instant, const OrderClock &clock)
{
    if (!instant)
        return clock.today().toString(QStringLiteral("yyyy-MM-dd"));
    // A time that is not UTC goes through its epoch milliseconds, times 1000 for microseconds, so
    // that the name carries the UTC date: 1:00 AM on March 5 at +5:30 gives March 4.
    if (!instant->isUtc())
        return DateHelper::formatWallClock(
            DateTime::fromMicroseconds(clock.epochMs(*instant) * 1000, true), QStringLiteral("yyyy-MM-dd"));
    return DateHelper::formatWallClock(*instant, QStringLiteral("yyyy-MM-dd"));
}

void LabOrderReportsCardState::setClock(OrderClock clock)
{
    m_clock = std::move(clock);
    // The dates in the rows depend on the clock, and their property is notified by orderChanged.
    emit orderChanged();
}

QString LabOrderReportsCardState::_generateFileName(const LabReport &report) const
{
    const QStringList names = _resolveItemNames(report);
    const QString date = _formatDateForFilename(report->dateCreated, m_clock);
    const QString partial = isPartial(report) ? QStringLiteral("_partial") : QString();
    if (names.isEmpty())
        return QStringLiteral("report") + partial + u'_' + date + QStringLiteral(".pdf");
    // At most three names go in: tests A, B, C and D give "A_B_C_etc".
    QString base = names.mid(0, 3).join(u'_');
    if (names.size() > 3)
        base += QStringLiteral("_etc");
    // White space by its Unicode property (a no-break space too); word characters stay ASCII.
    static const QRegularExpression unwanted(
        QStringLiteral("[^A-Za-z0-9_\\s-]"), QRegularExpression::UseUnicodePropertiesOption);
    static const QRegularExpression space(
        QStringLiteral("\\s"), QRegularExpression::UseUnicodePropertiesOption);
    // Brackets, slashes and other unlisted characters are dropped, while white space is kept for
    // the next step: "Vitamin D (25-OH)" ends as "Vitamin_D_25-OH".
    base.remove(unwanted);
    base.replace(space, QStringLiteral("_"));
    return base + partial + u'_' + date + QStringLiteral(".pdf");
}

QString LabOrderReportsCardState::generateFileName(const LabReport &report) const
{
    return _generateFileName(report);
}

std::optional<LabReport> LabOrderReportsCardState::report(const QString &id) const
{
    const auto &order = m_order.item();
    if (!order || !(*order)->reports)
        return std::nullopt;
    for (const LabReport &report : *(*order)->reports)
        if (report->id == id)
            return report;
    return std::nullopt;
}

QList<OrderReportRow> LabOrderReportsCardState::rows() const
{
    QList<OrderReportRow> rows;
    const auto &order = m_order.item();
    if (!order || !(*order)->reports)
        return rows;
    for (const LabReport &report : *(*order)->reports) {
        const QStringList names = _resolveItemNames(report);
        // The fallback title also covers a report whose ids match no line of the order.
        rows.append({report->id,
            names.isEmpty() ? QStringLiteral("Untitled Report") : names.join(QStringLiteral(", ")),
            _formatDateToLocal(report->dateCreated, m_clock), isPartial(report),
            report->file->mime.contains(QLatin1String("pdf"))});
    }
    return rows;
}

QVariantList LabOrderReportsCardState::rowList() const
{
    QVariantList list;
    for (const OrderReportRow &row : rows())
        list.append(QVariant::fromValue(row));
    return list;
}

void LabOrderReportsCardState::openSheet()
{
    _navigateToReportUpload();
}

void LabOrderReportsCardState::viewReport(const QString &reportId)
{
    // One viewer at a time: a tap on any report is ignored until the open one closes.
    if (!m_viewingId)
        _viewReport(reportId);
}

void LabOrderReportsCardState::deleteReport(const QString &reportId)
{
    if (m_deletingId != reportId)
        _deleteReport(reportId);
}

QCoro::Task<> LabOrderReportsCardState::_navigateToReportUpload()
{
    QPointer<LabOrderReportsCardState> self(this);
    auto opening = OrderSheets::open(view(), QString::fromLatin1(OrderSheets::kGenerateReport), m_order);
    const std::optional<OrderRecord> updated = co_await std::move(opening);
    // None means that the sheet brought no order, and nothing happens; an empty record is passed
    // on and makes the page load the order again.
    if (self && updated)
        self->handOrder(*updated);
}

QCoro::Task<> LabOrderReportsCardState::_viewReport(QString reportId)
{
    // Looked up before the marker is set, so an unknown id cannot leave m_viewingId set and block
    // later views.
    const std::optional<LabReport> found = report(reportId);
    if (!found)
        co_return;
    QPointer<LabOrderReportsCardState> self(this);
    // Set before the page is pushed, because viewReport() relies on it to refuse further taps
    // while the viewer is open.
    m_viewingId = reportId;
    emit markersChanged();
    auto viewing = Router::instance()->pushPage(QString::fromLatin1(FileViewerState::kView),
        {{QStringLiteral("fileId"), (*found)->file->id},
            {QStringLiteral("fileName"), _generateFileName(*found)}});
    co_await std::move(viewing);
    // The members below may only be touched while the card still exists.
    if (!self)
        co_return;
    m_viewingId.reset();
    emit markersChanged();
}

QCoro::Task<> LabOrderReportsCardState::_deleteReport(QString reportId)
{
    QPointer<LabOrderReportsCardState> self(this);
    auto asking = WidgetHelper::confirmAction(view(), QStringLiteral("Delete Report"),
        QStringLiteral("Are you sure you want to delete the report?"));
    const std::optional<bool> yes = co_await std::move(asking);
    // Neither an unanswered dialog nor a "no" gets past this. The order is checked again because
    // setOrder may have emptied it while the dialog was open.
    if (!self || yes != true || !m_order.item())
        co_return;
    const LabOrderItem order = *m_order.item();
    m_deletingId = reportId;
    emit markersChanged();
    try {
        LabOrderApi api;
        auto deleting = api.deleteReport(order->labId, order->id, reportId);
        const ApiResponse<LabOrderItem> answer = co_await std::move(deleting);
        if (!self)
            co_return;
        self->showMessage(answer.message, kindOf(answer.success));
        // Handed on after a refused deletion too; without data the record is empty and the order
        // is loaded again.
        self->handOrder(OrderRecord(answer.data));
    } catch (const std::exception &e) {
        if (self)
            self->showMessage(QStringLiteral("Error: ") + QString::fromUtf8(e.what()), MessageKind::Error);
    }
    // Checked once more: after an exception the card may already be gone, and handlers of the
    // message or the order may have removed it.
    if (!self)
        co_return;
    self->m_deletingId.reset();
    emit self->markersChanged();
}

} // namespace halvo
