#pragma once

// What a card of a lab's test catalogue shows, decided from the row, the user's flags and the
// display configuration: the title and "mapped from: " line, the tags, the price range and
// options count, the aliases, the service-type prices, the bottom row and its controls.

#include "domain/labtestlist.h"
#include "shell/icons/appicon.h"

#include <QColor>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace halvo {

class UIConfigResolver;
struct ThemeData;

// A small coloured tag of a card.
struct LabTestTag {
    Q_GADGET
    QML_VALUE_TYPE(labTestTag)
    Q_PROPERTY(QString label MEMBER label FINAL)
    Q_PROPERTY(QColor color MEMBER color FINAL)

public:
    QString label;
    QColor color;
    bool operator==(const LabTestTag &) const = default;
};

// One service type of a mapping with its effective price.
struct LabTestServiceTag {
    Q_GADGET
    QML_VALUE_TYPE(labTestServiceTag)
    Q_PROPERTY(QString label MEMBER label FINAL)
    Q_PROPERTY(QColor color MEMBER color FINAL)
    Q_PROPERTY(halvo::AppIconData icon MEMBER icon FINAL)
    Q_PROPERTY(QString price MEMBER price FINAL)

public:
    QString label;
    QColor color;
    AppIconData icon;
    QString price;
    bool operator==(const LabTestServiceTag &other) const
    {
        return label == other.label && color == other.color && price == other.price;
    }
};

// What the user may do on the cards of the list.
struct LabTestCardFlags {
    bool view = false;
    bool add = false;
    bool edit = false;
    bool remove = false;
    bool wide = false;
};

namespace LabTestCardRules {

// "1 hour", "5 hours" below a day; from 24 hours whole days, halves away from zero ("1 day",
// "2 days").
QString formatReportingTime(qint64 hours);
// The lowest and highest effective price of the pricing ("₹350 - ₹500", or "₹350" when equal);
// empty when no entry has an effective price.
QString priceRange(const std::optional<LabTestMap> &mapping);
// "2 options" for more than one pricing entry, shown only with a range; empty otherwise.
QString optionsText(const std::optional<LabTestMap> &mapping);
// The tags of the header, in order.
QList<LabTestTag> tags(const LabTestList &row, const UIConfigResolver *resolver, const ThemeData &theme);
QList<LabTestServiceTag> serviceTags(
    const std::optional<LabTestMap> &mapping, const UIConfigResolver *resolver, const ThemeData &theme);

} // namespace LabTestCardRules

// One card (QML: labTestCard).
struct LabTestCardModel {
    Q_GADGET
    QML_VALUE_TYPE(labTestCard)
    Q_PROPERTY(QString testId MEMBER testId FINAL)
    Q_PROPERTY(QString title MEMBER title FINAL)
    Q_PROPERTY(QString mappedFrom MEMBER mappedFrom FINAL)
    Q_PROPERTY(halvo::AppIconData icon MEMBER icon FINAL)
    Q_PROPERTY(QVariantList tags MEMBER tags FINAL)
    Q_PROPERTY(QString priceRange MEMBER priceRange FINAL)
    Q_PROPERTY(QString optionsText MEMBER optionsText FINAL)
    Q_PROPERTY(QString aliases MEMBER aliases FINAL)
    Q_PROPERTY(QVariantList serviceTags MEMBER serviceTags FINAL)
    Q_PROPERTY(bool unmapped MEMBER unmapped FINAL)
    Q_PROPERTY(QString reportingTime MEMBER reportingTime FINAL)
    Q_PROPERTY(bool showsSwitch MEMBER showsSwitch FINAL)
    Q_PROPERTY(bool switchOn MEMBER switchOn FINAL)
    Q_PROPERTY(bool showsAdd MEMBER showsAdd FINAL)
    Q_PROPERTY(bool showsEdit MEMBER showsEdit FINAL)
    Q_PROPERTY(bool showsRemove MEMBER showsRemove FINAL)
    Q_PROPERTY(bool opens MEMBER opens FINAL)
    Q_PROPERTY(double sideMargin MEMBER sideMargin FINAL)

public:
    QString testId;
    QString title;
    QString mappedFrom;
    AppIconData icon;
    QVariantList tags;
    QString priceRange;
    QString optionsText;
    QString aliases;
    QVariantList serviceTags;
    bool unmapped = false;
    QString reportingTime;
    bool showsSwitch = false;
    bool switchOn = false;
    bool showsAdd = false;
    bool showsEdit = false;
    bool showsRemove = false;
    bool opens = false;
    double sideMargin = 8;

    static LabTestCardModel of(const LabTestList &row, const LabTestCardFlags &flags,
        const UIConfigResolver *resolver, const ThemeData &theme);
};

} // namespace halvo
