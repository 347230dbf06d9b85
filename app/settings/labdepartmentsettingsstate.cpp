/*
 * Keeps a working selection of a lab's departments beside the record it came from, and saves it by
 * sending a copy of that record with the new list. The first record given fills the selection;
 * toggles and select-all then change only the selection, and whether there is something to save is
 * found by comparing the two as sets. The search narrows the tiles alone, never the selection or
 * its count. A successful save also answers the dialog around the panel.
 */
#include "settings/labdepartmentsettingsstate.h"

#include "backend/api/labapi.h"
#include "domain/enumkit.h"
#include "shell/feedback/contextnavigator.h"
#include "shell/feedback/presentationrequest.h"
#include "shell/icons/iconhelper.h"
#include "shell/theme/fixedcolors.h"

#include <set>

namespace halvo {

namespace {

const int kAll = int(allValues<ELabDepartment>().size());

// Drops the order, so that two selections can be compared by content alone.
std::set<ELabDepartment> asSet(const QList<ELabDepartment> &list)
{
    return std::set<ELabDepartment>(list.cbegin(), list.cend());
}

// Empty when there is no lab or it has no department list. Repeated entries are dropped because
// the badge and allSelected go by the list's length: a list A, B, A counts as 2.
QList<ELabDepartment> recordDepartments(const LabRecord &record)
{
    QList<ELabDepartment> out;
    if (record.lab() && (*record.lab())->departments)
        for (const ELabDepartment d : *(*record.lab())->departments)
            if (!out.contains(d))
                out.append(d);
    return out;
}

} // namespace

LabDepartmentSettingsState::LabDepartmentSettingsState(QObject *parent)
    : SettingsPanelState(parent)
{
    // A tile shows both the selection and the search result, so either signal is passed on as
    // tilesChanged; code that changes one of them need not emit it.
    connect(
        this, &LabDepartmentSettingsState::selectionChanged, this, &LabDepartmentSettingsState::tilesChanged);
    connect(
        this, &LabDepartmentSettingsState::searchChanged, this, &LabDepartmentSettingsState::tilesChanged);
}

void LabDepartmentSettingsState::setLabId(const QString &labId)
{
    if (labId == m_labId)
        return;
    m_labId = labId;
    emit labIdChanged();
}

void LabDepartmentSettingsState::setLab(const LabRecord &lab)
{
    if (m_started)
        return;
    m_started = true;
    // Record and selection are set together before any signal, so hasChanges is false when the
    // view first reads it.
    m_lab = lab;
    m_selected = recordDepartments(lab);
    emit labChanged();
    emit selectionChanged();
}

void LabDepartmentSettingsState::setSearchText(const QString &text)
{
    if (text == m_search)
        return;
    m_search = text;
    emit searchChanged();
}

QList<ELabDepartment> LabDepartmentSettingsState::filteredDepartments() const
{
    QList<ELabDepartment> out;
    const QString needle = m_search.toLower();
    for (const ELabDepartment d : allValues<ELabDepartment>())
        if (needle.isEmpty() || title(d).toLower().contains(needle))
            out.append(d);
    return out;
}

QList<DepartmentTile> LabDepartmentSettingsState::tiles() const
{
    QList<DepartmentTile> out;
    for (const ELabDepartment d : filteredDepartments()) {
        DepartmentTile tile;
        // The key a tile hands back to toggleDepartment when it is picked.
        tile.wire = wireString(d);
        tile.label = title(d);
        tile.icon = iconOf(d);
        tile.accent = accentOf(d);
        tile.tint = tile.accent;
        tile.tint.setAlphaF(0.1F);
        tile.selected = m_selected.contains(d);
        out.append(tile);
    }
    return out;
}

QVariantList LabDepartmentSettingsState::tileList() const
{
    QVariantList out;
    for (const DepartmentTile &tile : tiles())
        out.append(QVariant::fromValue(tile));
    return out;
}

QString LabDepartmentSettingsState::badgeText() const
{
    return QStringLiteral("%1/%2 selected").arg(m_selected.size()).arg(kAll);
}

// Comparing sizes is enough only as long as m_selected holds no department twice, which
// recordDepartments, toggleDepartment and selectAll each see to.
bool LabDepartmentSettingsState::allSelected() const
{
    return m_selected.size() == kAll;
}

QString LabDepartmentSettingsState::selectAllText() const
{
    return allSelected() ? QStringLiteral("Deselect All") : QStringLiteral("Select All");
}

AppIconData LabDepartmentSettingsState::selectAllIcon() const
{
    return AppIconData(
        IconHelper::getLucideIcon(allSelected() ? QStringLiteral("x") : QStringLiteral("check")));
}

// Toggling a department off and on moves it to the end (A, B becomes B, A), which is still no
// change.
bool LabDepartmentSettingsState::hasChanges() const
{
    return asSet(m_selected) != asSet(recordDepartments(m_lab));
}

void LabDepartmentSettingsState::startSearch()
{
    if (m_searching)
        return;
    m_searching = true;
    emit searchChanged();
}

// Clears the text as well, so every tile is shown again.
void LabDepartmentSettingsState::closeSearch()
{
    m_searching = false;
    m_search.clear();
    emit searchChanged();
}

// A text that matches no department changes nothing.
void LabDepartmentSettingsState::toggleDepartment(const QString &wire)
{
    for (const ELabDepartment d : allValues<ELabDepartment>())
        if (wireString(d) == wire)
            toggleDepartment(d);
}

void LabDepartmentSettingsState::toggleDepartment(ELabDepartment department)
{
    // removeOne tells whether the department was there; if not, it is added at the end.
    if (!m_selected.removeOne(department))
        m_selected.append(department);
    emit selectionChanged();
}

// Works on all departments, also those hidden by the search. Those already chosen keep their order
// and the missing ones follow: with only C chosen, the list becomes C, A, B, D and so on.
void LabDepartmentSettingsState::selectAll()
{
    if (allSelected()) {
        m_selected.clear();
    } else {
        for (const ELabDepartment d : allValues<ELabDepartment>())
            if (!m_selected.contains(d))
                m_selected.append(d);
    }
    emit selectionChanged();
}

void LabDepartmentSettingsState::saveChanges()
{
    // save reads the lab out of the record without a test of its own, so a record must be present
    // here.
    if (busy() || !m_lab.present())
        return;
    save(QPointer<LabDepartmentSettingsState>(this));
}

QCoro::Task<> LabDepartmentSettingsState::save(QPointer<LabDepartmentSettingsState> self)
{
    const List<ELabDepartment> chosen(
        std::vector<ELabDepartment>(self->m_selected.cbegin(), self->m_selected.cend()));
    // Only the copy gets the new list; m_lab stays as it was, so after a failed save the selection
    // still shows as changed.
    const Lab updated = self->m_lab.lab()->copyWith([&](LabFields &f) {
        f.departments = chosen;
    });
    return self->saveWith<LabApi>(
        self.data(),
        [labId = self->m_labId, body = updated.toJson()](LabApi &api) {
            return api.updateLab(labId, body);
        },
        [](LabDepartmentSettingsState &panel, ApiResponse<Lab> answer) {
            // On failure the dialog stays open with the selection intact, ready for another try.
            if (!answer.success) {
                panel.showOutcome(false, answer.message);
                return;
            }
            panel.showOutcome(true, QStringLiteral("Departments updated successfully"));
            // Closes the settings dialog around the panel with true.
            if (PresentationRequest *dialog
                = panel.view() ? ContextNavigator::enclosingPopup(panel.view()) : nullptr)
                dialog->answer(true);
        });
}

// The table is indexed by the enum's value, so its order must follow ELabDepartment, and a
// department added there needs an entry here and in accentOf.
AppIconData LabDepartmentSettingsState::iconOf(ELabDepartment department)
{
    static const char *const names[]
        = {"microscope", "scan-line", "heart-pulse", "brain", "activity", "pill"};
    return AppIconData(IconHelper::getLucideIcon(QString::fromLatin1(names[int(department)])));
}

QColor LabDepartmentSettingsState::accentOf(ELabDepartment department)
{
    using namespace FixedColors;
    // In the enum's order too, matching the icon names above.
    const QColor colors[] = {purple, blue, red, indigo, teal, orange};
    return colors[int(department)];
}

} // namespace halvo
