#pragma once

// Hosts a lab page's role dashboard in a window the way the lab page does: a Loader in a
// scrolling column, given the view's file and its initial properties (`data`, `labId`,
// `isDesktop`, `isTablet` and the host's `media`), with the role record read from a fixture.

#include "domain/labdashboard.h"

#include "fakebackend.h"
#include "viewtest.h"

#include <QDir>
#include <QFile>
#include <QQuickItem>
#include <QTemporaryDir>
#include <QtTest>

namespace halvo::test {

class LabDashboardHost {
public:
    // Loads the host into `window`; the errors, empty when it is ready.
    QString load(ViewWindow &window)
    {
        const QString path = m_dir.filePath(QStringLiteral("DashboardHost.qml"));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return QStringLiteral("cannot write ") + path;
        file.write(R"(import QtQuick
import QtQuick.Controls
import Halvo

Rectangle {
    id: host

    function show(source, properties) {
        properties.media = hostMedia;
        loader.setSource(source, properties);
    }

    color: Theme.colors.background

    ResponsiveContext {
        id: hostMedia

        screenWidth: host.width
        screenHeight: host.height
    }

    Flickable {
        objectName: "hostScroller"
        anchors.fill: parent
        contentWidth: width
        contentHeight: column.height
        clip: true

        Column {
            id: column

            x: host.width > 900 ? 24 : 16
            width: host.width - 2 * x
            topPadding: 16

            Loader {
                id: loader

                objectName: "dashboardHost"
                width: parent.width
            }
        }
    }
}
)");
        file.close();
        return window.load(QUrl::fromLocalFile(path));
    }

    // The role record of a lab dashboard fixture, as the lab page hands it on.
    static QVariant record(const QString &fixture)
    {
        return record(nlohmann::ordered_json::parse(readFixture(fixture).toStdString()));
    }

    static QVariant record(const nlohmann::ordered_json &document)
    {
        const LabDashboardResponse answer = LabDashboardResponse::fromJson(document);
        if (const auto *admin = answer.dashboardAs<dashboard::LabAdminDashboardData>())
            return QVariant::fromValue(*admin);
        if (const auto *assistant = answer.dashboardAs<dashboard::LabAssistantDashboardData>())
            return QVariant::fromValue(*assistant);
        if (const auto *phlebotomist = answer.dashboardAs<dashboard::PhlebotomistDashboardData>())
            return QVariant::fromValue(*phlebotomist);
        if (const auto *technician = answer.dashboardAs<dashboard::FieldTechnicianDashboardData>())
            return QVariant::fromValue(*technician);
        if (const auto *clinician = answer.dashboardAs<dashboard::ClinicianDashboardData>())
            return QVariant::fromValue(*clinician);
        return {};
    }

    // Shows the view `name` with the fixture's record for the lab `labId` at the window's width.
    static bool show(ViewWindow &window, const QString &name, const QString &fixture, const QString &labId)
    {
        return show(window, name, record(fixture), labId);
    }

    // The same with a record already read.
    static bool show(ViewWindow &window, const QString &name, const QVariant &data, const QString &labId)
    {
        const int width = window.width();
        const QVariantMap properties = {{QStringLiteral("data"), data}, {QStringLiteral("labId"), labId},
            {QStringLiteral("isDesktop"), width > 900},
            {QStringLiteral("isTablet"), width > 600 && width <= 900}};
        return QMetaObject::invokeMethod(window.rootObject(), "show",
            Q_ARG(QVariant, QUrl(QStringLiteral("qrc:/Halvo/") + name + QStringLiteral(".qml"))),
            Q_ARG(QVariant, properties));
    }

private:
    QTemporaryDir m_dir;
};

} // namespace halvo::test
