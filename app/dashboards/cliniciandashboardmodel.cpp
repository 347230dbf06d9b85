/*
 * Turns one clinician record into the values a dashboard view draws: header card, task tiles and
 * two short lists. readRecord stores the record or clears it, and the getters build their results
 * from it on each read, so nothing derived is cached. The shows... methods test which parts of the
 * record are present, and sections() collects their answers into an ordered list of keys. The
 * static helpers take the time, theme colours and lab id as arguments, while the member builders
 * supply them from the model's state and the current theme. Public methods that share a name with
 * an underscored one only forward to it.
 */
#include "dashboards/cliniciandashboardmodel.h"

#include "backend/apipath.h"
#include "shell/icons/iconhelper.h"
#include "shell/routing/router.h"
#include "shell/theme/colorhelper.h"
#include "shell/theme/themecontroller.h"

namespace halvo {

using namespace dashboard;

namespace {

// Material swatches: shade 700 in the light theme, 300 in the dark one.
QColor shade(bool isLight, QRgb light, QRgb dark)
{
    // The swatches are plain 0xRRGGBB numbers without an alpha byte. QColor::fromRgb ignores alpha
    // and returns an opaque colour, so they work as they stand; fromRgba would make them fully
    // transparent.
    return QColor::fromRgb(isLight ? light : dark);
}

QColor purple(bool l)
{
    return shade(l, 0x7B1FA2, 0xBA68C8);
}
QColor blue(bool l)
{
    return shade(l, 0x1976D2, 0x64B5F6);
}
QColor red(bool l)
{
    return shade(l, 0xD32F2F, 0xE57373);
}
QColor teal(bool l)
{
    return shade(l, 0x00796B, 0x4DB6AC);
}
QColor orange(bool l)
{
    return shade(l, 0xF57C00, 0xFFB74D);
}
QColor green(bool l)
{
    return shade(l, 0x388E3C, 0x81C784);
}
// Grey 600 light, 400 dark.
QColor grey(bool l)
{
    return shade(l, 0x757575, 0xBDBDBD);
}

// Shared by both lists: it caps the loop, decides showsMore and is subtracted for the "Show N
// more" text, so these three always agree.
constexpr int shownItems = 5;

} // namespace

ClinicianDashboardModel::ClinicianDashboardModel(QObject *parent)
    : RoleDashboardModel(parent)
{
}

// The variant must hold exactly ClinicianDashboardData; no conversion is tried. Anything else,
// including an empty variant, drops the previous record, so old data never stays on show. The
// result tells the caller whether a record is now held.
bool ClinicianDashboardModel::readRecord(const QVariant &data)
{
    if (data.metaType() == QMetaType::fromType<ClinicianDashboardData>())
        m_record = data.value<ClinicianDashboardData>();
    else
        m_record.reset();
    return m_record.has_value();
}

void ClinicianDashboardModel::setNow(const QDateTime &now)
{
    m_now = now;
    // The getters compute on read, so there is no stored text or colour to refresh here; the
    // signal is the only notice that the clock has changed.
    emit inputsChanged();
}

QDateTime ClinicianDashboardModel::now() const
{
    // An invalid m_now means "not set", so passing an invalid QDateTime to setNow returns the
    // model to the running clock. Two calls may then give different times, which is why the list
    // builders read it once.
    return m_now.isValid() ? m_now : QDateTime::currentDateTime();
}

QString ClinicianDashboardModel::route(const QString &tail) const
{
    // The tail is appended without a separator, so it has to bring its own leading slash, as in
    // "/tasks". Only the lab id is passed through apipath::segment.
    return QStringLiteral("/labs/") + apipath::segment(labId()) + tail;
}

// The whole word has to match after lowering the case; nothing is trimmed. Pulmonology has its own
// description and icon but no colour here, so it takes the green fallback, as does an empty
// string.
QColor ClinicianDashboardModel::_getSpecializationColor(const QString &specialization, bool isLight)
{
    const QString s = specialization.toLower();
    if (s == u"pathology")
        return purple(isLight);
    if (s == u"radiology")
        return blue(isLight);
    if (s == u"cardiology")
        return red(isLight);
    if (s == u"neurology")
        return teal(isLight);
    if (s == u"gastroenterology")
        return orange(isLight);
    return green(isLight);
}

QColor ClinicianDashboardModel::specializationColor(const QString &specialization, bool isLight)
{
    return _getSpecializationColor(specialization, isLight);
}

// An empty or unknown specialization still gets a general sentence, so the header builder needs no
// check before calling this.
QString ClinicianDashboardModel::_getSpecializationDescription(const QString &specialization)
{
    const QString s = specialization.toLower();
    if (s == u"pathology")
        return QStringLiteral("Analyzing tissue samples, blood work, and laboratory tests");
    if (s == u"radiology")
        return QStringLiteral("Interpreting medical images including X-rays, CT scans, and MRIs");
    if (s == u"cardiology")
        return QStringLiteral("Diagnosing and treating heart conditions and cardiovascular diseases");
    if (s == u"neurology")
        return QStringLiteral("Managing disorders of the nervous system and brain");
    if (s == u"pulmonology")
        return QStringLiteral("Treating respiratory system disorders and lung diseases");
    if (s == u"gastroenterology")
        return QStringLiteral("Diagnosing digestive system disorders");
    return QStringLiteral("Clinical diagnosis and patient care");
}

QString ClinicianDashboardModel::specializationDescription(const QString &specialization)
{
    return _getSpecializationDescription(specialization);
}

AppIconData ClinicianDashboardModel::_getSpecializationIcon(const QString &specialization)
{
    const QString s = specialization.toLower();
    if (s == u"pathology")
        return lucideIcon("microscope");
    if (s == u"radiology")
        return lucideIcon("scan-line");
    if (s == u"cardiology")
        return lucideIcon("heart");
    if (s == u"neurology")
        return lucideIcon("brain");
    if (s == u"pulmonology")
        return lucideIcon("activity");
    if (s == u"gastroenterology")
        return lucideIcon("pill");
    return lucideIcon("stethoscope");
}

AppIconData ClinicianDashboardModel::specializationIcon(const QString &specialization)
{
    return _getSpecializationIcon(specialization);
}

bool ClinicianDashboardModel::showsHeader() const
{
    // The order matters: the record must be known to exist before it is dereferenced. A record
    // with an empty specialization hides the header as well.
    return m_record && !(*m_record)->specialization.isEmpty();
}

// Also works without a record: the empty name leads each lookup to its fallback, giving the
// general description, the stethoscope and green.
ClinicianHeaderData ClinicianDashboardModel::_buildSpecializationHeader() const
{
    const ReportTokens t = tokens();
    ClinicianHeaderData h;
    h.specialization = m_record ? (*m_record)->specialization : QString();
    h.description = _getSpecializationDescription(h.specialization);
    h.icon = _getSpecializationIcon(h.specialization);
    h.color = _getSpecializationColor(h.specialization, t.light);
    // Fill, border and icon background are the same colour at different opacities. The dark theme
    // uses the higher value of each pair, for example 0.12 instead of 0.06 for the fill.
    h.fill = withOpacity(h.color, t.light ? 0.06 : 0.12);
    h.border = withOpacity(h.color, t.light ? 0.20 : 0.30);
    h.iconFill = withOpacity(h.color, t.light ? 0.12 : 0.20);
    h.badgeIcon = lucideIcon("badge-check");
    h.badgeColor = t.colors.success;
    return h;
}

ClinicianHeaderData ClinicianDashboardModel::buildSpecializationHeader() const
{
    return _buildSpecializationHeader();
}

bool ClinicianDashboardModel::showsTasks() const
{
    return m_record && (*m_record)->pendingTasks.has_value();
}

SectionHeaderData ClinicianDashboardModel::tasksHeader() const
{
    // Stays 0 without pending tasks, so the header reads "0 tasks pending" rather than failing.
    // With 3 investigations, 2 reports, 1 review and 0 consultations it reads "6 tasks pending".
    qint64 sum = 0;
    if (showsTasks()) {
        const PendingClinicalTasks &p = *(*m_record)->pendingTasks;
        sum = p->investigations + p->reports + p->reviews + p->consultations;
    }
    return SectionHeaderData::of(QStringLiteral("Pending Tasks"),
        QString::number(sum) + QStringLiteral(" tasks pending"), QStringLiteral("View all"),
        route(QStringLiteral("/tasks")), ThemeController::instance()->current());
}

QList<StatItemData> ClinicianDashboardModel::pendingTaskTiles(const PendingClinicalTasks &p)
{
    // Each entry is filled by position, so reordering the fields of StatItemData would put texts
    // in the wrong places. The tiles appear in the order given here, and a count of 0 still gets
    // its tile.
    return {
        {QStringLiteral("investigations"), QStringLiteral("Investigations"), p->investigations,
            QStringLiteral("Pending analysis"), QStringLiteral("info"), QStringLiteral("microscope"),
            std::nullopt},
        {QStringLiteral("reports"), QStringLiteral("Reports"), p->reports,
            QStringLiteral("Pending generation"), QStringLiteral("primary"), QStringLiteral("file-text"),
            std::nullopt},
        {QStringLiteral("reviews"), QStringLiteral("Reviews"), p->reviews, QStringLiteral("Quality check"),
            QStringLiteral("warning"), QStringLiteral("eye"), std::nullopt},
        {QStringLiteral("consultations"), QStringLiteral("Consultations"), p->consultations,
            QStringLiteral("Peer review"), QStringLiteral("success"), QStringLiteral("users"), std::nullopt},
    };
}

StatGridData ClinicianDashboardModel::_buildPendingTasksOverview() const
{
    const ThemeData &theme = ThemeController::instance()->current();
    // The task counts are dereferenced only after showsTasks() has confirmed both the record and
    // its optional part; otherwise the grid is built from an empty list.
    return StatGridData::of(
        showsTasks() ? pendingTaskTiles(*(*m_record)->pendingTasks) : QList<StatItemData>(), isDesktop(),
        isTablet(), ReportTokens::of(theme), theme);
}

StatGridData ClinicianDashboardModel::buildPendingTasksOverview() const
{
    return _buildPendingTasksOverview();
}

bool ClinicianDashboardModel::showsInvestigations() const
{
    // An absent list and an empty one count the same: both hide the section. The checks run from
    // the record to the optional to its content, each guarding the next.
    return m_record && (*m_record)->pendingInvestigations && !(*m_record)->pendingInvestigations->isEmpty();
}

bool ClinicianDashboardModel::showsReports() const
{
    return m_record && (*m_record)->pendingReports && !(*m_record)->pendingReports->isEmpty();
}

QString ClinicianDashboardModel::_formatTimeAgo(const QDateTime &assignedAt, const QDateTime &now)
{
    const qint64 seconds = assignedAt.secsTo(now);
    const qint64 minutes = seconds / 60;
    // Each unit is cut down, not rounded. 3599 seconds give 59 minutes and "59 min ago"; 3600 give
    // 60 minutes, so the hours branch answers "1 hours ago".
    if (minutes < 60)
        return QString::number(minutes) + QStringLiteral(" min ago");
    const qint64 hours = seconds / 3600;
    // 86399 seconds are still 23 hours; 86400 are 24 hours, which passes the limit and gives "1
    // days ago". The limit and the divisor 86400 meet exactly, so "0 days ago" cannot occur.
    if (hours > 23)
        return QString::number(seconds / 86400) + QStringLiteral(" days ago");
    return QString::number(hours) + QStringLiteral(" hours ago");
}

QString ClinicianDashboardModel::formatTimeAgo(const QDateTime &assignedAt, const QDateTime &now)
{
    return _formatTimeAgo(assignedAt, now);
}

// High, medium and low take their colours from the theme's semantic set; only the fallback grey is
// a fixed swatch, which is the reason isLight is needed.
QColor ClinicianDashboardModel::priorityColor(
    const QString &priority, const SemanticColors &colors, bool isLight)
{
    const QString p = priority.toUpper();
    if (p == u"HIGH")
        return colors.error;
    if (p == u"MEDIUM")
        return colors.warning;
    if (p == u"LOW")
        return colors.success;
    return grey(isLight);
}

QColor ClinicianDashboardModel::categoryColor(const QString &category, bool isLight)
{
    const QString c = category.toUpper();
    if (c == u"PATHOLOGY")
        return purple(isLight);
    if (c == u"RADIOLOGY")
        return blue(isLight);
    if (c == u"CARDIOLOGY")
        return red(isLight);
    if (c == u"NEUROLOGY")
        return teal(isLight);
    return grey(isLight);
}

qint64 ClinicianDashboardModel::daysLeft(const QDateTime &dueDate, const QDateTime &now)
{
    // Because of the truncation, 36 hours ahead count as 1 day, while 12 hours ahead and 12 hours
    // overdue both count as 0. The result turns negative only from a full day overdue.
    return now.secsTo(dueDate) / 86400; // integer division truncates towards zero
}

QColor ClinicianDashboardModel::reportColor(qint64 daysLeft, const SemanticColors &colors)
{
    // Works on the truncated number: 71 hours ahead are 2 days and give the warning colour, 72
    // hours are 3 days and give success. Zero and negative values fall through to error.
    if (daysLeft > 2)
        return colors.success;
    if (daysLeft >= 1)
        return colors.warning;
    return colors.error;
}

QString ClinicianDashboardModel::_formatDate(const QDateTime &date)
{
    const QDate d = date.date();
    return QString::number(d.day()) + QLatin1Char('/') + QString::number(d.month()) + QLatin1Char('/')
        + QString::number(d.year());
}

QString ClinicianDashboardModel::formatDate(const QDateTime &date)
{
    return _formatDate(date);
}

ClinicalItemData ClinicianDashboardModel::investigationItem(const ClinicalInvestigation &item,
    const QString &labId, bool compact, const QDateTime &now, const SemanticColors &colors, bool isLight)
{
    ClinicalItemData d;
    d.orderId = item->orderId;
    d.patientName = item->patientName;
    // The priority colour is the base for the stripe, badge and border tints, so it must be set
    // before the withOpacity calls below.
    d.color = priorityColor(item->priority, colors, isLight);
    d.border = withOpacity(d.color, 0.30);
    d.cardFill = colors.card;
    d.showsBadge = true;
    // The badge shows the priority as it was received, while priorityColor compares it in upper
    // case; "high" therefore keeps its spelling but gets the error colour.
    d.badgeText = item->priority;
    d.badgeIcon = lucideIcon("alert-circle");
    d.badgeFill = withOpacity(d.color, 0.10);
    d.badgeBorder = withOpacity(d.color, 0.25);
    const QColor category = categoryColor(item->testCategory, isLight);
    // The rows are drawn from QVariant values because metaRows is a QVariantList for QML. The test
    // name carries the category colour, and the age line carries the priority colour.
    d.metaRows = {
        QVariant::fromValue(
            ClinicalMetaRow{lucideIcon("flask-conical"), item->testName, category, category, true}),
        QVariant::fromValue(ClinicalMetaRow{
            lucideIcon("tag"), item->testCategory, colors.textSecondary, withOpacity(d.color, 0.50), false}),
        QVariant::fromValue(ClinicalMetaRow{lucideIcon("clock"),
            _formatTimeAgo(item->assignedAt.toQDateTime(), now), d.color, d.color, false}),
    };
    d.route = QStringLiteral("/labs/") + apipath::segment(labId) + QStringLiteral("/orders/")
        + apipath::segment(item->orderId);
    d.compact = compact;
    return d;
}

ClinicalItemData ClinicianDashboardModel::reportItem(const ClinicalReport &item, const QString &labId,
    bool compact, const QDateTime &now, const SemanticColors &colors, bool /*isLight*/)
{
    ClinicalItemData d;
    const QDateTime due = item->dueDate.toQDateTime();
    // Computed once and used for the colour, the badge and the text, so the three cannot disagree
    // about the same report.
    const qint64 days = daysLeft(due, now);
    d.orderId = item->orderId;
    d.patientName = item->patientName;
    d.color = reportColor(days, colors);
    d.border = withOpacity(d.color, 0.30);
    d.cardFill = colors.card;
    // The same limit as in reportColor: below 1 day the colour is error, so the "URGENT" badge
    // shows only together with it. The badge fields are filled in either case.
    d.showsBadge = days < 1;
    d.badgeText = QStringLiteral("URGENT");
    d.badgeIcon = lucideIcon("alert-triangle");
    d.badgeFill = withOpacity(d.color, 0.10);
    d.badgeBorder = withOpacity(d.color, 0.25);
    d.chips = QStringList(item->tests.begin(), item->tests.end());
    d.chipFill = withOpacity(d.color, 0.10);
    // A report due in 50 hours gives 2 days, so the line ends in "(2 days left)" and is drawn in
    // the warning colour. The number is printed as computed, zero and negative values included.
    d.metaRows = {QVariant::fromValue(ClinicalMetaRow{lucideIcon("calendar"),
        QStringLiteral("Due: ") + _formatDate(due) + QStringLiteral(" (") + QString::number(days)
            + QStringLiteral(" days left)"),
        d.color, d.color, true})};
    d.route = QStringLiteral("/labs/") + apipath::segment(labId) + QStringLiteral("/orders/")
        + apipath::segment(item->orderId);
    d.compact = compact;
    return d;
}

ClinicalListData ClinicianDashboardModel::_buildPendingInvestigations() const
{
    const ReportTokens t = tokens();
    // Read once so that all items of the list are measured against the same moment.
    const QDateTime clock = now();
    ClinicalListData list;
    // A missing record and a missing list both become an empty list, so the code below needs no
    // further checks.
    const List<ClinicalInvestigation> all = m_record
        ? (*m_record)->pendingInvestigations.value_or(List<ClinicalInvestigation>())
        : List<ClinicalInvestigation>();
    list.route = route(QStringLiteral("/investigations"));
    list.header = SectionHeaderData::of(QStringLiteral("Pending Investigations"),
        QString::number(all.size()) + QStringLiteral(" total"), QStringLiteral("View All"), list.route,
        ThemeController::instance()->current());
    // The type is given explicitly because std::min needs both arguments to have one type and
    // shownItems is an int. Shorter lists are shown whole; the header still counts all entries.
    for (qsizetype i = 0; i < std::min<qsizetype>(shownItems, all.size()); ++i)
        list.items.append(
            QVariant::fromValue(investigationItem(all.at(i), labId(), isMobile(), clock, t.colors, t.light)));
    list.showsMore = all.size() > shownItems;
    // With 8 entries this reads "Show 3 more". It is built for short lists too, where the number
    // is 0 or negative, so the text is meaningful only while showsMore is true.
    list.moreText
        = QStringLiteral("Show ") + QString::number(all.size() - shownItems) + QStringLiteral(" more");
    list.moreColor = _getSpecializationColor(m_record ? (*m_record)->specialization : QString(), t.light);
    return list;
}

ClinicalListData ClinicianDashboardModel::buildPendingInvestigations() const
{
    return _buildPendingInvestigations();
}

// Follows the same steps as the investigations list, with its own route and items. The "more"
// colour is a fixed teal here instead of the specialization's colour.
ClinicalListData ClinicianDashboardModel::_buildPendingReports() const
{
    const ReportTokens t = tokens();
    const QDateTime clock = now();
    ClinicalListData list;
    const List<ClinicalReport> all
        = m_record ? (*m_record)->pendingReports.value_or(List<ClinicalReport>()) : List<ClinicalReport>();
    list.route = route(QStringLiteral("/reports/pending"));
    list.header = SectionHeaderData::of(QStringLiteral("Pending Reports"),
        QString::number(all.size()) + QStringLiteral(" total"), QStringLiteral("View All"), list.route,
        ThemeController::instance()->current());
    for (qsizetype i = 0; i < std::min<qsizetype>(shownItems, all.size()); ++i)
        list.items.append(
            QVariant::fromValue(reportItem(all.at(i), labId(), isMobile(), clock, t.colors, t.light)));
    list.showsMore = all.size() > shownItems;
    list.moreText
        = QStringLiteral("Show ") + QString::number(all.size() - shownItems) + QStringLiteral(" more");
    list.moreColor = teal(t.light);
    return list;
}

ClinicalListData ClinicianDashboardModel::buildPendingReports() const
{
    return _buildPendingReports();
}

// The keys are appended in a fixed order and a part without data is left out, so without a record
// the list is empty. Each condition is the same method that QML can read as a property.
QStringList ClinicianDashboardModel::sections() const
{
    QStringList out;
    if (showsHeader())
        out << QStringLiteral("specialization");
    if (showsTasks())
        out << QStringLiteral("pendingTasks");
    if (showsInvestigations())
        out << QStringLiteral("investigations");
    if (showsReports())
        out << QStringLiteral("reports");
    return out;
}

} // namespace halvo
