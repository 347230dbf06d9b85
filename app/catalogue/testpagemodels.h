#pragma once

// What the single test page shows, decided from the test record: the tab list, the header (title,
// icon, chips, price pills), the mapping tab, the overview tab with its details rows, and the
// analytics, parameters and questions tabs. The views only lay these out.
//
//   const TestHeaderModel header = TestPageRules::header(test, resolver, theme, desktop, canEdit);
//   // QML: Text { text: page.header.title }

#include "catalogue/labtestcard.h"
#include "domain/labtest.h"
#include "domain/testanalytics.h"
#include "shell/icons/appicon.h"

#include <QColor>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace halvo {

class UIConfigResolver;
struct ThemeData;

// A labelled figure: a tile, a metric card, a status pill, a price chip, a question and answer.
struct TestFact {
    Q_GADGET
    QML_VALUE_TYPE(testFact)
    Q_PROPERTY(QString label MEMBER label FINAL)
    Q_PROPERTY(QString value MEMBER value FINAL)
    // A second text: the change badge of a performance card.
    Q_PROPERTY(QString detail MEMBER detail FINAL)
    Q_PROPERTY(QColor color MEMBER color FINAL)
    Q_PROPERTY(halvo::AppIconData icon MEMBER icon FINAL)
    // The change is 0 or more (green, upward arrow).
    Q_PROPERTY(bool positive MEMBER positive FINAL)

public:
    QString label;
    QString value;
    QString detail;
    QColor color;
    AppIconData icon;
    bool positive = false;
    bool operator==(const TestFact &other) const
    {
        return label == other.label && value == other.value && detail == other.detail && color == other.color
            && positive == other.positive;
    }
};

// One tab of the page.
struct TestTab {
    Q_GADGET
    QML_VALUE_TYPE(testTab)
    Q_PROPERTY(QString label MEMBER label FINAL)
    // "mapping", "overview", "analytics", "text", "faq" or "parameters".
    Q_PROPERTY(QString view READ view FINAL)
    // The text of a text tab.
    Q_PROPERTY(QString text MEMBER text FINAL)

public:
    enum class Kind { Mapping, Overview, Analytics, Text, Faq, Parameters };
    Q_ENUM(Kind)

    QString label;
    Kind kind = Kind::Mapping;
    QString text;
    QString view() const;
    bool operator==(const TestTab &) const = default;
};

// One row of the "Test Details" card: a value text, or the contraindication tags.
struct TestDetailRow {
    Q_GADGET
    QML_VALUE_TYPE(testDetailRow)
    Q_PROPERTY(QString label MEMBER label FINAL)
    Q_PROPERTY(QString value MEMBER value FINAL)
    Q_PROPERTY(QStringList tags MEMBER tags FINAL)

public:
    QString label;
    QString value;
    QStringList tags;
    bool operator==(const TestDetailRow &) const = default;
};

// A parameter row of the mapping tab or the parameters tab.
struct TestParameterRow {
    Q_GADGET
    QML_VALUE_TYPE(testParameterRow)
    Q_PROPERTY(QString name MEMBER name FINAL)
    Q_PROPERTY(bool calculated MEMBER calculated FINAL)
    Q_PROPERTY(bool showsCpt MEMBER showsCpt FINAL)
    Q_PROPERTY(QString cptText MEMBER cptText FINAL)

public:
    QString name;
    bool calculated = false;
    bool showsCpt = false;
    QString cptText;
    bool operator==(const TestParameterRow &) const = default;
};

// The pricing card of one service type of the mapping.
struct TestPricingCard {
    Q_GADGET
    QML_VALUE_TYPE(testPricingCard)
    Q_PROPERTY(QString label MEMBER label FINAL)
    Q_PROPERTY(QColor color MEMBER color FINAL)
    // "Priority: 1"; empty without a priority.
    Q_PROPERTY(QString priorityText MEMBER priorityText FINAL)
    // TestFact values: "Base", "Offer" (only above 0) and "Effective".
    Q_PROPERTY(QVariantList chips MEMBER chips FINAL)

public:
    QString label;
    QColor color;
    QString priorityText;
    QVariantList chips;
};

struct TestHeaderModel {
    Q_GADGET
    QML_VALUE_TYPE(testHeader)
    Q_PROPERTY(QString title MEMBER title FINAL)
    // "mapped from: " and the test's name; empty when the title is the test's name.
    Q_PROPERTY(QString mappedFrom MEMBER mappedFrom FINAL)
    Q_PROPERTY(halvo::AppIconData icon MEMBER icon FINAL)
    Q_PROPERTY(int tileSize MEMBER tileSize FINAL)
    Q_PROPERTY(int iconSize MEMBER iconSize FINAL)
    Q_PROPERTY(int margin MEMBER margin FINAL)
    // LabTestTag values.
    Q_PROPERTY(QVariantList chips MEMBER chips FINAL)
    Q_PROPERTY(bool showsEdit MEMBER showsEdit FINAL)
    // LabTestServiceTag values, one per pricing entry.
    Q_PROPERTY(QVariantList pills MEMBER pills FINAL)

public:
    QString title;
    QString mappedFrom;
    AppIconData icon;
    int tileSize = 56;
    int iconSize = 28;
    int margin = 16;
    QVariantList chips;
    bool showsEdit = false;
    QVariantList pills;
};

struct MappingTabModel {
    Q_GADGET
    QML_VALUE_TYPE(mappingTab)
    Q_PROPERTY(bool mapped MEMBER mapped FINAL)
    // The user may change the mapping: the switch, "Edit" and "Add Mapping" show.
    Q_PROPERTY(bool canUpdate MEMBER canUpdate FINAL)
    Q_PROPERTY(bool active MEMBER active FINAL)
    Q_PROPERTY(QString statusText MEMBER statusText FINAL)
    Q_PROPERTY(QColor statusColor MEMBER statusColor FINAL)
    Q_PROPERTY(QString reportingTime MEMBER reportingTime FINAL)
    // TestPricingCard values of the test's own service types.
    Q_PROPERTY(QVariantList pricingCards MEMBER pricingCards FINAL)
    // The dimmed line when no card remains.
    Q_PROPERTY(QString pricingEmptyText MEMBER pricingEmptyText FINAL)
    // TestParameterRow values of the mapping's parameters.
    Q_PROPERTY(QVariantList parameters MEMBER parameters FINAL)
    Q_PROPERTY(QString parametersBadge MEMBER parametersBadge FINAL)
    Q_PROPERTY(QStringList instructions MEMBER instructions FINAL)
    Q_PROPERTY(QString instructionsBadge MEMBER instructionsBadge FINAL)

public:
    bool mapped = false;
    bool canUpdate = false;
    bool active = false;
    QString statusText;
    QColor statusColor;
    QString reportingTime;
    QVariantList pricingCards;
    QString pricingEmptyText;
    QVariantList parameters;
    QString parametersBadge;
    QStringList instructions;
    QString instructionsBadge;
};

struct OverviewTabModel {
    Q_GADGET
    QML_VALUE_TYPE(overviewTab)
    // TestFact values of "Quick Information".
    Q_PROPERTY(QVariantList tiles MEMBER tiles FINAL)
    Q_PROPERTY(int columns MEMBER columns FINAL)
    Q_PROPERTY(int margin MEMBER margin FINAL)
    Q_PROPERTY(bool showsDetails MEMBER showsDetails FINAL)
    // TestDetailRow values.
    Q_PROPERTY(QVariantList details MEMBER details FINAL)
    // Empty texts are not shown.
    Q_PROPERTY(QString overview MEMBER overview FINAL)
    Q_PROPERTY(QString usefulFor MEMBER usefulFor FINAL)
    Q_PROPERTY(QString preTestInfo MEMBER preTestInfo FINAL)

public:
    QVariantList tiles;
    int columns = 1;
    int margin = 16;
    bool showsDetails = false;
    QVariantList details;
    QString overview;
    QString usefulFor;
    QString preTestInfo;
};

struct AnalyticsTabModel {
    Q_GADGET
    QML_VALUE_TYPE(analyticsTab)
    Q_PROPERTY(bool available MEMBER available FINAL)
    Q_PROPERTY(int margin MEMBER margin FINAL)
    Q_PROPERTY(int metricColumns MEMBER metricColumns FINAL)
    Q_PROPERTY(int performanceColumns MEMBER performanceColumns FINAL)
    // TestFact values: the key metrics, the order status pills, the performance cards.
    Q_PROPERTY(QVariantList metrics MEMBER metrics FINAL)
    Q_PROPERTY(QVariantList statusPills MEMBER statusPills FINAL)
    Q_PROPERTY(QVariantList performance MEMBER performance FINAL)

public:
    bool available = false;
    int margin = 16;
    int metricColumns = 2;
    int performanceColumns = 1;
    QVariantList metrics;
    QVariantList statusPills;
    QVariantList performance;
};

// The fixed colours that the page's views draw with.
struct TestPalette {
    Q_GADGET
    QML_VALUE_TYPE(testPalette)
    Q_PROPERTY(QColor blue MEMBER blue CONSTANT FINAL)
    Q_PROPERTY(QColor green MEMBER green CONSTANT FINAL)
    Q_PROPERTY(QColor orange MEMBER orange CONSTANT FINAL)
    Q_PROPERTY(QColor purple MEMBER purple CONSTANT FINAL)
    Q_PROPERTY(QColor red MEMBER red CONSTANT FINAL)
    Q_PROPERTY(QColor teal MEMBER teal CONSTANT FINAL)
    Q_PROPERTY(QColor grey MEMBER grey CONSTANT FINAL)

public:
    QColor blue;
    QColor green;
    QColor orange;
    QColor purple;
    QColor red;
    QColor teal;
    QColor grey;

    static TestPalette fixed();
};

namespace TestPageRules {

// "N/A" when absent; "1 hour", "23 hours" below a day; whole days from 24 hours.
QString formatReportingTime(const std::optional<qint64> &hours);
// "1 item", "2 items".
QString countBadge(qsizetype count);
// A text tab's text counts when it has a character.
bool present(const std::optional<QString> &text);

// The fixed tabs, then the optional ones in order; none without a test.
QList<TestTab> tabs(const std::optional<LabTest> &test);

QList<LabTestTag> headerChips(const LabTest &test, const UIConfigResolver *resolver, const ThemeData &theme);
TestHeaderModel header(const LabTest &test, const UIConfigResolver *resolver, const ThemeData &theme,
    bool desktop, bool canEdit);

// "₹" and the amount to the nearest rupee, halves away from zero.
TestFact priceChip(const QString &label, double amount, const QColor &color);
QList<TestPricingCard> pricingCards(
    const LabTest &test, const UIConfigResolver *resolver, const ThemeData &theme);
MappingTabModel mapping(
    const LabTest &test, const UIConfigResolver *resolver, const ThemeData &theme, bool canUpdate);

bool hasTestDetails(const LabTest &test);
QList<TestDetailRow> detailRows(const LabTest &test);
QList<TestFact> quickTiles(const LabTest &test, const ThemeData &theme);
OverviewTabModel overview(const LabTest &test, const ThemeData &theme, bool desktop, bool tablet);

// "12.5%" from 12.5 and "%"; one decimal, halves away from zero.
QString metricValue(double value, const QString &unit);
// "2.3%", "-0.5%", "0.0%".
QString changeText(double change);
AnalyticsTabModel analytics(const std::optional<TestAnalytics> &data, const ThemeData &theme, bool desktop);

QList<TestParameterRow> parameterRows(const std::optional<List<LabTestParameter>> &parameters);
// label: the question, value: the answer.
QList<TestFact> faqRows(const std::optional<List<Faq>> &faq);

} // namespace TestPageRules

} // namespace halvo
