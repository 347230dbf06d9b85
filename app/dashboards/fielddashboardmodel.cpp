/*
 * Feeds the dashboards of two field roles, phlebotomist and field technician, from one shared
 * model. A role's read() checks the type of the incoming record and converts it to a common
 * FieldDashboardContent, which readRecord() stores. The header, the grid and the task sections are
 * then computed from that stored content on each call, together with the current theme, the layout
 * and the role's own titles and wording. Nothing built here is cached, so a change of theme or
 * configuration shows up the next time a getter runs.
 */
#include "dashboards/fielddashboardmodel.h"

#include "backend/apipath.h"
#include "backend/helpers/datahelper.h"
#include "backend/helpers/datehelper.h"
#include "backend/providercontainer.h"
#include "domain/jsonvalues.h"
#include "shell/common/uiconfigresolver.h"
#include "shell/icons/iconhelper.h"
#include "shell/routing/router.h"
#include "shell/theme/colorhelper.h"
#include "shell/theme/themecontroller.h"

#include <nlohmann/json.hpp>

namespace halvo {

using namespace dashboard;

namespace {

// A collection task is a field task without a type of its own.
QList<FieldTask> asFieldTasks(const List<CollectionTask> &tasks)
{
    QList<FieldTask> out;
    for (const CollectionTask &task : tasks) {
        // Only the part shared with a collection task is assigned; the fields that a field task
        // adds, such as its type, keep their defaults.
        FieldTaskFields f;
        static_cast<CollectionTaskFields &>(f) = *task;
        out.append(FieldTask(f));
    }
    return out;
}

// Keeps an absent list absent instead of turning it into an empty one; section() later treats the
// two alike.
std::optional<QList<FieldTask>> asFieldTasks(const std::optional<List<CollectionTask>> &tasks)
{
    if (!tasks)
        return std::nullopt;
    return asFieldTasks(*tasks);
}

// The tasks already have the right type here, so only the container changes.
std::optional<QList<FieldTask>> asList(const std::optional<List<FieldTask>> &tasks)
{
    if (!tasks)
        return std::nullopt;
    return QList<FieldTask>(tasks->begin(), tasks->end());
}

// Builds the tiles both roles share; only the four captions differ. The values are positional: id,
// title, count, subtitle, colour token, icon name, link. Pending and cancelled carry no link, so
// StatTile::of leaves those tiles untappable.
QList<StatItemData> fourTiles(const CollectionStats &stats, const QString &labId, const char *scheduled,
    const char *done, const char *awaiting, const char *cancelled)
{
    return {
        {QStringLiteral("total_today"), QStringLiteral("Total Today"), stats->totalToday,
            QString::fromLatin1(scheduled), QStringLiteral("info"), QStringLiteral("calendar"),
            FieldRoleDashboardModel::ordersRoute(labId, QStringLiteral("TODAY"))},
        {QStringLiteral("completed"), QStringLiteral("Completed"), stats->completed,
            QString::fromLatin1(done), QStringLiteral("success"), QStringLiteral("check-circle"),
            FieldRoleDashboardModel::ordersRoute(labId, QStringLiteral("COMPLETED"))},
        {QStringLiteral("pending"), QStringLiteral("Pending"), stats->pending, QString::fromLatin1(awaiting),
            QStringLiteral("warning"), QStringLiteral("clock"), std::nullopt},
        {QStringLiteral("cancelled"), QStringLiteral("Cancelled"), stats->cancelled,
            QString::fromLatin1(cancelled), QStringLiteral("error"), QStringLiteral("circle-x"),
            std::nullopt},
    };
}

} // namespace

FieldRoleDashboardModel::FieldRoleDashboardModel(QObject *parent)
    : RoleDashboardModel(parent)
{
    // The cards take the stage colours of the display configuration once it is loaded.
    if (ProviderContainer *container = ProviderContainer::instance())
        connect(container->read(uiConfigResolverProvider), &StateSignals::changed, this,
            &FieldRoleDashboardModel::contentChanged);
}

// A record of the wrong type does not leave the previous content in place: the content is reset to
// an empty one and the result is false.
bool FieldRoleDashboardModel::readRecord(const QVariant &data)
{
    const std::optional<FieldDashboardContent> content = read(data);
    m_content = content.value_or(FieldDashboardContent());
    return content.has_value();
}

// Only the lab id goes through apipath::segment; the appointment is appended as given, and the
// callers here pass fixed words such as TODAY, which ends the route in
// "/orders?appointment=TODAY". With no appointment there is no query, so _card() can append an
// order id to the path.
QString FieldRoleDashboardModel::ordersRoute(const QString &labId, const QString &appointment)
{
    QString route = QStringLiteral("/labs/") + apipath::segment(labId) + QStringLiteral("/orders");
    if (!appointment.isEmpty())
        route += QStringLiteral("?appointment=") + appointment;
    return route;
}

SectionHeaderData FieldRoleDashboardModel::overviewHeader() const
{
    // The first dereference opens the optional, the arrow then reaches the fields of the stats.
    // Missing stats count as 0.
    const qint64 total = m_content.collectionStats ? (*m_content.collectionStats)->totalToday : 0;
    return SectionHeaderData::of(QStringLiteral("Today's Overview"),
        QString::number(total) + QStringLiteral(" total ") + noun(), overviewAction(), ordersRoute(labId()),
        ThemeController::instance()->current());
}

// Without stats the tile list is empty, which gives a grid of 0 rows and height 0.
StatGridData FieldRoleDashboardModel::statGrid() const
{
    const ThemeData &theme = ThemeController::instance()->current();
    return StatGridData::of(
        m_content.collectionStats ? tiles(*m_content.collectionStats) : QList<StatItemData>(), isDesktop(),
        isTablet(), ReportTokens::of(theme), theme);
}

QString FieldRoleDashboardModel::formatAppointmentDate(const QString &text)
{
    return DateHelper::toFullReadableDate(text);
}

// The section is recognised by its title text, so callers must pass the same strings that
// todayTitle() and upcomingTitle() return. Any other title, such as that of the recent section,
// gets the info colour.
QColor FieldRoleDashboardModel::showMoreColor(const QString &title, const QString &todayTitle,
    const QString &upcomingTitle, const SemanticColors &colors, bool isLight)
{
    if (title == todayTitle)
        return isLight ? QColor(0x19, 0x76, 0xD2) : QColor(0x64, 0xB5, 0xF6);
    if (title == upcomingTitle)
        return isLight ? QColor(0x7B, 0x1F, 0xA2) : QColor(0xBA, 0x68, 0xC8);
    return colors.info;
}

// The comparison ignores case, so "home_visit" matches HOME_VISIT. An unknown or empty type gets
// the grey "Task" entry, so a typed card still has a badge.
TaskTypeInfo FieldRoleDashboardModel::taskTypeInfo(const QString &taskType)
{
    const QString type = taskType.toUpper();
    if (type == u"SAMPLE_COLLECTION")
        return {lucideIcon("droplet"), lucideIcon("flask-conical"), QStringLiteral("Sample"),
            QColor(0x21, 0x96, 0xF3)};
    if (type == u"ECG_COLLECTION")
        return {lucideIcon("heart-pulse"), lucideIcon("activity"), QStringLiteral("ECG"),
            QColor(0x9C, 0x27, 0xB0)};
    if (type == u"EQUIPMENT_SETUP")
        return {lucideIcon("settings"), lucideIcon("info"), QStringLiteral("Equipment"),
            QColor(0xFF, 0x98, 0x00)};
    if (type == u"HOME_VISIT")
        return {
            lucideIcon("home"), lucideIcon("stethoscope"), QStringLiteral("Visit"), QColor(0x4C, 0xAF, 0x50)};
    return {
        lucideIcon("clipboard-list"), lucideIcon("tag"), QStringLiteral("Task"), QColor(0x9E, 0x9E, 0x9E)};
}

// Joins the metadata of a task into one line. Three types pick known keys in a fixed order and
// skip those that are absent: an equipment setup with only a duration yields just the "Duration: "
// part. An empty result makes _card() hide the line.
QString FieldRoleDashboardModel::formatMetadata(
    const std::optional<JsonObject> &metadata, const QString &taskType)
{
    if (!metadata || metadata->size() == 0)
        return {};
    const JsonObject &m = *metadata;
    QStringList parts;
    // Tests only that the key exists, so a value that is present but null still adds a part, with
    // whatever text jsonText gives for it.
    auto add = [&](const char *key, const char *lead) {
        if (m.contains(key))
            parts << QString::fromUtf8(lead) + jsonText(m.value(key));
    };
    const QString type = taskType.toUpper();
    if (type == u"SAMPLE_COLLECTION") {
        add("sampleType", "Sample: ");
        const Json &tests = m.value("tests");
        // Anything but a filled array is passed over, so the line never shows a bare "Tests: ".
        if (tests.is_array() && !tests.empty()) {
            QStringList names;
            for (const Json &test : tests)
                names << jsonText(test);
            parts << QStringLiteral("Tests: ") + names.join(QStringLiteral(", "));
        }
        add("specialInstructions", "Note: ");
    } else if (type == u"ECG_COLLECTION") {
        add("equipment", "Equipment: ");
        add("notes", "Note: ");
    } else if (type == u"EQUIPMENT_SETUP") {
        add("device", "Device: ");
        add("duration", "Duration: ");
    } else {
        // Types without a case of their own land here, HOME_VISIT among them. Each entry is listed
        // with its raw key as the label.
        for (const auto &[key, value] : m.json().items())
            parts << QString::fromStdString(key) + QStringLiteral(": ") + jsonText(value);
    }
    return parts.join(QStringLiteral(" • "));
}

// Builds one card in full. The typed flag adds the type badge and metadata line, and also softens
// the status border and drops the bold status. The resolver may be null.
FieldTaskCardData FieldRoleDashboardModel::_card(const FieldTask &task, bool typed, const QString &labId,
    bool isMobile, const UIConfigResolver *resolver, const ThemeData &theme)
{
    const SemanticColors &colors = ColorHelper::getSafeSemanticColors(theme);
    const bool light = ReportTokens::of(theme).light;
    FieldTaskCardData card;
    card.orderId = task->orderId;
    card.patientName = task->patientName;
    card.address = task->address;
    card.dateText = formatAppointmentDate(task->appointmentDate);
    card.slot = task->slot;
    card.label = task->label;
    if (resolver) {
        card.stageColor = resolver->getStageColor(task->stage, theme);
        card.stageIcon = AppIconData(resolver->getStageIcon(task->stage));
    } else {
        // Without a resolver the colour comes from the built-in status mapping, and every stage
        // shares one icon.
        card.stageColor = QColor(DataHelper::getLabOrderStatusColor(task->stage));
        card.stageIcon = lucideIcon("activity");
    }
    card.cardFill = colors.card;
    // This and the following tints derive from stageColor, so they must come after the branch
    // above.
    card.cardBorder = withOpacity(card.stageColor, light ? 0.20 : 0.25);
    card.statusFill = withOpacity(card.stageColor, 0.10);
    card.statusBorder = withOpacity(card.stageColor, typed ? 0.20 : 0.25);
    card.statusBold = !typed;
    card.faintStageColor = withOpacity(card.stageColor, 0.50);
    card.secondaryText = colors.textSecondary;
    card.addressIcon = lucideIcon("map-pin");
    card.dateIcon = lucideIcon("calendar");
    card.slotIcon = lucideIcon("clock");
    // For untyped cards the type and metadata fields keep the defaults of the card struct.
    if (typed) {
        const TaskTypeInfo info = taskTypeInfo(task->taskType);
        card.showsType = true;
        card.typeLabel = info.badgeLabel;
        card.typeIcon = info.badgeIcon;
        card.typeColor = info.badgeColor;
        card.typeFill = withOpacity(info.badgeColor, light ? 0.10 : 0.20);
        card.typeBorder = withOpacity(info.badgeColor, light ? 0.30 : 0.40);
        card.metadataLine = formatMetadata(task->metadata, task->taskType);
        card.showsMetadata = !card.metadataLine.isEmpty();
        card.metadataIcon = info.metadataIcon;
    }
    // The order id is passed through apipath::segment like the lab id, as it becomes one path
    // segment.
    card.route = ordersRoute(labId) + QLatin1Char('/') + apipath::segment(task->orderId);
    card.orderIdSize = isMobile ? 11 : 12;
    card.nameSize = isMobile ? 12 : 13;
    card.metaSize = isMobile ? 10 : 11;
    card.metadataSize = isMobile ? 9 : 10;
    card.spacing = isMobile ? 8 : 10;
    return card;
}

// Common builder behind today(), upcoming() and recent(). An absent list and an empty one both
// give the empty state. The total counts all tasks, not just the cards shown: 5 tasks with the
// limit give a total of 5, 3 cards and "Show 2 more".
FieldTaskSectionData FieldRoleDashboardModel::section(const QString &title,
    const std::optional<QList<FieldTask>> &tasks, bool limitToThree, const QString &route) const
{
    const ThemeData &theme = ThemeController::instance()->current();
    const ReportTokens t = ReportTokens::of(theme);
    const QList<FieldTask> all = tasks.value_or(QList<FieldTask>());
    FieldTaskSectionData s;
    s.total = int(all.size());
    s.isEmpty = all.isEmpty();
    s.route = route;
    // An empty label makes actionShown() false, which hides "View All" for an empty section
    // although the route is still set.
    s.header = SectionHeaderData::of(
        title, std::nullopt, s.isEmpty ? QString() : QStringLiteral("View All"), route, theme);
    // The minimum keeps the loop within the list: 2 tasks under the limit give 2 cards, not 3.
    const qsizetype shown = limitToThree ? std::min<qsizetype>(3, all.size()) : all.size();
    const UIConfigResolver *resolver = currentUIConfigResolver();
    for (qsizetype i = 0; i < shown; ++i)
        s.cards.append(QVariant::fromValue(_card(all.at(i), typed(), labId(), isMobile(), resolver, theme)));
    s.showsMore = shown < all.size();
    // Built even when nothing is hidden, where it reads "Show 0 more"; showsMore tells whether it
    // applies.
    s.moreText = QStringLiteral("Show ") + QString::number(all.size() - shown) + QStringLiteral(" more");
    s.moreColor = showMoreColor(title, todayTitle(), upcomingTitle(), t.colors, t.light);
    s.emptyText = QStringLiteral("No ") + noun();
    s.emptyIcon = lucideIcon("calendar-clock");
    s.emptyIconColor = withOpacity(t.colors.textSecondary, 0.40);
    s.emptyTextColor = t.colors.textSecondary;
    return s;
}

// Unlike the two sections below, this one shows all its tasks, so showsMore stays false.
FieldTaskSectionData FieldRoleDashboardModel::today() const
{
    return section(todayTitle(), m_content.today, false, ordersRoute(labId(), QStringLiteral("TODAY")));
}

FieldTaskSectionData FieldRoleDashboardModel::upcoming() const
{
    return section(
        upcomingTitle(), m_content.upcoming, true, ordersRoute(labId(), QStringLiteral("UPCOMING")));
}

// The recent tasks link to the orders filtered by COMPLETED, the same route as the "Completed"
// tile.
FieldTaskSectionData FieldRoleDashboardModel::recent() const
{
    return section(recentTitle(), m_content.recent, true, ordersRoute(labId(), QStringLiteral("COMPLETED")));
}

// The keys come out in a fixed order, and a section that is switched off is left out rather than
// marked.
QStringList FieldRoleDashboardModel::sections() const
{
    QStringList out;
    if (showsOverview())
        out << QStringLiteral("overview");
    if (showsToday())
        out << QStringLiteral("today");
    if (showsUpcoming())
        out << QStringLiteral("upcoming");
    if (showsRecent())
        out << QStringLiteral("recent");
    return out;
}

PhlebotomistDashboardModel::PhlebotomistDashboardModel(QObject *parent)
    : FieldRoleDashboardModel(parent)
{
}

QList<StatItemData> PhlebotomistDashboardModel::_getCollectionStats(
    const CollectionStats &stats, const QString &labId)
{
    return fourTiles(stats, labId, "Scheduled collections", "Successfully collected", "Awaiting collection",
        "Cancelled orders");
}

std::optional<FieldDashboardContent> PhlebotomistDashboardModel::read(const QVariant &data) const
{
    // The type must match exactly. Without this test, value() would return a default-constructed
    // record for an unrelated type, and the failure would look like a valid result.
    if (data.metaType() != QMetaType::fromType<PhlebotomistDashboardData>())
        return std::nullopt;
    const auto record = data.value<PhlebotomistDashboardData>();
    // The lists are positional: today, upcoming, recent. Collection tasks are widened to field
    // tasks so that both roles share one card builder.
    return FieldDashboardContent{record->collectionStats, asFieldTasks(record->todayCollections),
        asFieldTasks(record->upcomingCollections), asFieldTasks(record->recentCollections)};
}

FieldTechnicianDashboardModel::FieldTechnicianDashboardModel(QObject *parent)
    : FieldRoleDashboardModel(parent)
{
}

QList<StatItemData> FieldTechnicianDashboardModel::_getTaskStats(
    const CollectionStats &stats, const QString &labId)
{
    return fourTiles(
        stats, labId, "Scheduled tasks", "Successfully completed", "Awaiting completion", "Cancelled tasks");
}

std::optional<FieldDashboardContent> FieldTechnicianDashboardModel::read(const QVariant &data) const
{
    // Same exact match as for the phlebotomist, so a record meant for the other role is refused
    // here.
    if (data.metaType() != QMetaType::fromType<FieldTechnicianDashboardData>())
        return std::nullopt;
    const auto record = data.value<FieldTechnicianDashboardData>();
    return FieldDashboardContent{record->collectionStats, asList(record->todayTasks),
        asList(record->upcomingTasks), asList(record->recentTasks)};
}

} // namespace halvo
