#pragma once

// A view the single lab page hosts by name (QML: labPageView): the view's file when the module
// has it, else the titled placeholder, with the initial properties it is created with. The page
// creates one per entry of its list:
//
//   Loader { Component.onCompleted: setSource(modelData.source, modelData.properties) }

#include <QString>
#include <QUrl>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace halvo {

struct LabPageView {
    Q_GADGET
    QML_VALUE_TYPE(labPageView)
    // The name of the view asked for, such as "LabAdminDashboardRevamped".
    Q_PROPERTY(QString name MEMBER name FINAL)
    // The module has a view of that name; otherwise the source is the placeholder.
    Q_PROPERTY(bool built MEMBER built FINAL)
    Q_PROPERTY(QUrl source MEMBER source FINAL)
    Q_PROPERTY(QVariantMap properties MEMBER properties FINAL)
    // What the view itself is created with (the placeholder gets its title instead).
    Q_PROPERTY(QVariantMap inputs MEMBER inputs FINAL)

public:
    QString name;
    bool built = false;
    QUrl source;
    QVariantMap properties;
    QVariantMap inputs;

    // The view `name` with `properties`, or the placeholder titled `title` when the module has no
    // view of that name.
    static LabPageView of(const QString &name, const QVariantMap &properties, const QString &title);
    // Whether the module holds a view of this name.
    static bool exists(const QString &name);

    bool operator==(const LabPageView &) const = default;
};

} // namespace halvo
