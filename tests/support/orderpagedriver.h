#pragma once

// Steps that window tests take on the order page.
//
//   test::openOrder(m_view, "LO-240301-0042");
//   test::openTool(m_view, QStringLiteral("SLA_STATUS"));

#include "orders/page/singleorderscreenstate.h"
#include "shell/routing/router.h"

#include "viewtest.h"

#include <QQuickItem>
#include <QtTest>

#include <optional>

namespace halvo::test {

// The text of the named item under `in`; empty when there is none.
inline QString textOf(QQuickItem *in, const char *name)
{
    QQuickItem *item = in ? findItem(in, QString::fromLatin1(name)) : nullptr;
    return item ? item->property("text").toString() : QString();
}

// Clicks the item once it shows and takes input.
inline void clickShown(ViewWindow &view, QQuickItem *item)
{
    QVERIFY(item);
    QTRY_VERIFY(item->isVisible() && item->isEnabled() && item->width() > 0 && item->height() > 0);
    clickItem(view, item);
}

// The order of the page on top (the last state holding one, as the page replaces it).
inline std::optional<LabOrderItem> shownOrder(ViewWindow &view)
{
    QQuickItem *page = findItem(view.contentItem(), QStringLiteral("SingleOrderScreen"));
    if (!page)
        return std::nullopt;
    std::optional<LabOrderItem> shown;
    for (auto *state : page->findChildren<SingleOrderScreenState *>())
        if (!state->order().isEmpty())
            shown = state->order().item();
    return shown;
}

// The day a report of the shown order was made (its UTC date, as its file name has it); empty
// when there is no such report.
inline QString reportDay(ViewWindow &view, const QString &reportId)
{
    const std::optional<LabOrderItem> order = shownOrder(view);
    if (!order || !(*order)->reports)
        return {};
    for (const LabReport &report : *(*order)->reports)
        if (report->id == reportId && report->dateCreated)
            return report->dateCreated->toQDateTime().toUTC().toString(QStringLiteral("yyyy-MM-dd"));
    return {};
}

// One order page at a time: the stack starts again from the labs.
inline void openOrder(ViewWindow &view, const char *id)
{
    Router::instance()->go(QStringLiteral("/labs"));
    Router::instance()->go(QStringLiteral("/labs/lab_3f9a/orders/") + QString::fromLatin1(id));
    QTRY_VERIFY_WITH_TIMEOUT(shownOrder(view) && (*shownOrder(view))->id == QLatin1String(id), 10000);
    QVERIFY(waitForItem(view.contentItem(), "orderContent", 10000));
}

// The tool's chip, after showing all tools.
inline void openTool(ViewWindow &view, const QString &code)
{
    const QString name = QStringLiteral("toolChip:") + code;
    if (!visibleItem(view.contentItem(), name)) {
        QQuickItem *toggle = waitForItem(view.contentItem(), "toolsToggle");
        clickShown(view, toggle);
        // The tools grow into sight: the toggle below them moves until they are all shown.
        QTRY_COMPARE(textOf(toggle, "toggleText"), QStringLiteral("Show less"));
        QVERIFY(waitForSettled(toggle));
    }
    clickShown(view, waitForItem(view.contentItem(), name));
}

} // namespace halvo::test
