/*
 * Turns a view name into something a page can load. The name is mapped to a QML file in the
 * resources, and when that file is absent the placeholder's URL and a title stand in for it.
 */
#include "labs/labpageview.h"

#include <QFile>

namespace halvo {

namespace {

const QString kPlaceholder = QStringLiteral("LabPageViewPlaceholder");

QString resourceOf(const QString &name)
{
    return QStringLiteral("/Halvo/") + name + QStringLiteral(".qml");
}

} // namespace

bool LabPageView::exists(const QString &name)
{
    // QFile reads resources by a ":" path; the "qrc:" addresses built in of() name the same files
    // as URLs.
    return !name.isEmpty() && QFile::exists(QLatin1Char(':') + resourceOf(name));
}

LabPageView LabPageView::of(const QString &name, const QVariantMap &properties, const QString &title)
{
    LabPageView view;
    view.name = name;
    view.built = exists(name);
    view.inputs = properties;
    if (view.built) {
        view.source = QUrl(QStringLiteral("qrc:") + resourceOf(name));
        view.properties = properties;
    } else {
        view.source = QUrl(QStringLiteral("qrc:") + resourceOf(kPlaceholder));
        view.properties = {{QStringLiteral("title"), title}, {QStringLiteral("viewName"), name}};
    }
    return view;
}

} // namespace halvo
