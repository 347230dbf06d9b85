#pragma once

// Steps of the window tests on the lab settings page, whose cards open their panel in a dialog.

#include "windowdriver.h"

#include <QQuickItem>
#include <QtTest>

namespace halvo::test {

// Opens the lab's settings page from the rail; true once its ten cards show.
inline bool openSettingsFromRail(WindowDriver &window)
{
    const DemoAccount account = DemoBackend::account();
    const QString settings = QStringLiteral("/labs/%1/settings").arg(account.labId);
    if (!window.go(QStringLiteral("/labs/%1/orders").arg(account.labId))
        || !window.click(QStringLiteral("railItem:") + settings))
        return false;
    return QTest::qWaitFor(
        [&] {
            return Router::instance()->currentLocation() == settings
                && visibleItems(window.root(), QStringLiteral("settingsCardTitle")).size() == 10;
        },
        10000);
}

// Clicks the card titled `title`; true once its dialog shows that title and has settled.
inline bool openSettingsCard(WindowDriver &window, const QString &title)
{
    if (!window.click(QStringLiteral("settingsCard:") + title)
        || !window.ready(QStringLiteral("settingsDialog")))
        return false;
    return QTest::qWaitFor([&] {
        return window.text(QStringLiteral("settingsDialogTitle")) == title;
    });
}

// Closes the dialog with its cross; true once it has gone.
inline bool closeSettingsDialog(WindowDriver &window)
{
    return window.click(QStringLiteral("settingsDialogClose")) && QTest::qWaitFor([&] {
        return !visibleItem(window.root(), QStringLiteral("settingsDialog"));
    });
}

// Clicks the panel's save button once the bar has come and the panel has laid it out at its foot.
inline bool clickSettingsSave(WindowDriver &window, QQuickItem *panel)
{
    QQuickItem *bar = panel ? window.item(QStringLiteral("settingsSaveBar"), panel) : nullptr;
    if (!bar)
        return false;
    const auto placed = [&] {
        const QPointF foot = bar->mapToItem(panel, QPointF(0, bar->height()));
        return bar->height() > 0 && qAbs(foot.y() - panel->height()) < 1;
    };
    return QTest::qWaitFor(placed) && window.click(QStringLiteral("settingsSaveButton"), bar);
}

// The file of a settings picture in one of the standard looks: "<base>_light.png",
// "<base>_narrow_light.png", "<base>_dark.png".
inline QString settingsPicture(const QString &base, const Look &look)
{
    if (look.name == u"narrow_light")
        return base + QStringLiteral("_narrow_light.png");
    return base + (look.dark ? QStringLiteral("_dark.png") : QStringLiteral("_light.png"));
}

} // namespace halvo::test
