/*
 * Keeps a lab's list of doctors and the inputs of the dialog that adds or edits one, and makes the
 * backend calls behind both. Typing restarts a timer whose timeout picks a full load or a search.
 * load and search each take a new list generation, and an answer whose generation has been
 * overtaken is dropped. Saves and deletes go through saveWith and, on success, reload the list for
 * the standing search text. The coroutines hold a QPointer to the panel and test it before
 * touching the panel again after a wait, since it may be destroyed meanwhile.
 */
#include "settings/labpaneldoctorsettingsstate.h"

#include "backend/api/labapi.h"
#include "settings/panelkit/settingsconfirm.h"
#include "shell/common/failuretext.h"
#include "shell/common/floatingmessage.h"
#include "shell/feedback/presentationrequest.h"
#include "shell/feedback/widgethelper.h"
#include "shell/theme/fixedcolors.h"

#include <QDebug>

namespace halvo {

namespace {

// The title glyph of both delete confirmations.
constexpr char32_t kDeleteIcon = 0xE193;

QString orEmpty(const std::optional<QString> &text)
{
    return text.value_or(QString());
}

} // namespace

LabPanelDoctorSettingsState::LabPanelDoctorSettingsState(QObject *parent)
    : SettingsPanelState(parent)
{
    // Single shot, so one pause in typing gives one load; a repeating timer would fetch the list
    // again every 500 ms.
    m_searchDebounce.setSingleShot(true);
    m_searchDebounce.setInterval(searchDelayMs);
    connect(&m_searchDebounce, &QTimer::timeout, this, &LabPanelDoctorSettingsState::loadForSearch);
    // The empty texts are worded from m_searchQuery, so they must be read again when it changes,
    // even if the list stays the same.
    connect(this, &LabPanelDoctorSettingsState::searchChanged, this,
        &LabPanelDoctorSettingsState::emptyTextsChanged);
}

// Stores the id and starts no load: the doctors held so far stay until a load or search, such as
// the one from start(), runs.
void LabPanelDoctorSettingsState::setLabId(const QString &labId)
{
    if (labId == m_labId)
        return;
    m_labId = labId;
    emit labIdChanged();
}

// Each card's row is its index in m_doctors, which showAddEditDialog and showDeleteConfirmation
// take back, so the order here must match that list.
QList<PanelDoctorCard> LabPanelDoctorSettingsState::cards() const
{
    QList<PanelDoctorCard> out;
    for (int row = 0; row < m_doctors.size(); ++row) {
        const LabPanelDoctor &d = m_doctors.at(row);
        out.append(PanelDoctorCard{row, d->name, orEmpty(d->speciality), orEmpty(d->address)});
    }
    return out;
}

QVariantList LabPanelDoctorSettingsState::cardList() const
{
    QVariantList out;
    for (const PanelDoctorCard &card : cards())
        out.append(QVariant::fromValue(card));
    return out;
}

QString LabPanelDoctorSettingsState::emptyTitle() const
{
    if (!m_searchQuery.isEmpty())
        return QStringLiteral("No doctors found matching \"%1\"").arg(m_searchQuery);
    return QStringLiteral("No panel doctors added yet");
}

QString LabPanelDoctorSettingsState::emptyHint() const
{
    if (!m_searchQuery.isEmpty())
        return {};
    return QStringLiteral("Click \"Add Doctor\" to add your first panel doctor");
}

void LabPanelDoctorSettingsState::setNameText(const QString &text)
{
    // An unchanged text stops here, so an input that writes back what it was just given doesn't
    // set off another formChanged.
    if (text == m_name)
        return;
    m_name = text;
    emit formChanged();
}

void LabPanelDoctorSettingsState::setSpecialityText(const QString &text)
{
    if (text == m_speciality)
        return;
    m_speciality = text;
    emit formChanged();
}

void LabPanelDoctorSettingsState::setAddressText(const QString &text)
{
    if (text == m_address)
        return;
    m_address = text;
    emit formChanged();
}

// toStdString gives UTF-8, which nlohmann::json needs for its strings. A speciality of "
// Cardiology " goes out as "Cardiology", and an address of three spaces leaves the "address" key
// out.
LabPanelDoctorSettingsState::Json LabPanelDoctorSettingsState::doctorBody() const
{
    Json body = Json::object();
    body["labId"] = m_labId.toStdString();
    body["name"] = m_name.trimmed().toStdString();
    const QString speciality = m_speciality.trimmed();
    if (!speciality.isEmpty())
        body["speciality"] = speciality.toStdString();
    const QString address = m_address.trimmed();
    if (!address.isEmpty())
        body["address"] = address.toStdString();
    return body;
}

// Signals after the new list is in place, so a listener that reads cards() gets its rows.
void LabPanelDoctorSettingsState::setDoctors(QList<LabPanelDoctor> doctors)
{
    const bool wasEmpty = m_doctors.isEmpty();
    m_doctors = std::move(doctors);
    emit doctorsChanged();
    if (wasEmpty != m_doctors.isEmpty())
        emit emptyTextsChanged();
}

void LabPanelDoctorSettingsState::_fetchPanelDoctors()
{
    // The returned task is dropped; a QCoro coroutine runs on without it, so it may outlive the
    // panel and gets a QPointer.
    load(QPointer<LabPanelDoctorSettingsState>(this));
}

void LabPanelDoctorSettingsState::fetchPanelDoctors()
{
    _fetchPanelDoctors();
}

// Runs at once up to its first wait, so the generation is taken and isLoading() is true before the
// caller goes on. An error is kept as text and handled after the try block, where success and
// failure share the same bookkeeping.
QCoro::Task<> LabPanelDoctorSettingsState::load(QPointer<LabPanelDoctorSettingsState> self)
{
    const quint64 generation = self->nextListGeneration();
    ++self->m_loadsRunning;
    emit self->loadingChanged();
    std::optional<QList<LabPanelDoctor>> doctors;
    QString failure;
    try {
        LabApi api;
        auto call = api.getLabPanelDoctors(self->m_labId);
        doctors = co_await std::move(call);
    } catch (const std::exception &e) {
        failure = FailureText::exception(e);
    }
    if (!self)
        co_return;
    // Lowered for a stale answer too, or isLoading() would stay true for good. With two loads
    // running the count goes 2, 1, 0.
    --self->m_loadsRunning;
    // If this load took generation 4 and an edit of the search text made it 5, the answer changes
    // neither the list nor the error.
    if (generation == self->m_listGeneration) {
        if (doctors) {
            self->m_load.succeeded();
            self->setDoctors(std::move(*doctors));
        } else {
            self->m_load.failed(failure);
            self->showOutcome(false, QStringLiteral("Error fetching panel doctors: ") + failure);
        }
    }
    // contentArea and loadError notify through this signal as well, so it comes after m_load and
    // the list are settled.
    emit self->loadingChanged();
}

void LabPanelDoctorSettingsState::_onSearchChanged(const QString &text)
{
    if (text != m_searchQuery) {
        m_searchQuery = text;
        emit searchChanged();
    }
    // An answer for the text as it was no longer counts.
    nextListGeneration();
    // Starting a running timer begins the wait anew: keystrokes at 0 ms and 300 ms give one
    // timeout, at 800 ms.
    m_searchDebounce.start();
}

void LabPanelDoctorSettingsState::searchEdited(const QString &text)
{
    _onSearchChanged(text);
}

// Uses the text as it stands now. Saves, deletes and retry() come through here too, so a filtered
// list stays filtered.
void LabPanelDoctorSettingsState::loadForSearch()
{
    if (m_searchQuery.isEmpty())
        _fetchPanelDoctors();
    else
        _searchDoctors(m_searchQuery);
}

void LabPanelDoctorSettingsState::_searchDoctors(const QString &query)
{
    // "a" loads the full list, "ab" searches. The text is counted untrimmed, so spaces count as
    // well.
    if (query.size() < 2) {
        _fetchPanelDoctors();
        return;
    }
    search(QPointer<LabPanelDoctorSettingsState>(this), query);
}

void LabPanelDoctorSettingsState::searchDoctors(const QString &query)
{
    _searchDoctors(query);
}

// Unlike load, leaves m_loadsRunning alone and so brings no spinner of its own. A failure keeps
// the list and m_load as they were and shows a message.
QCoro::Task<> LabPanelDoctorSettingsState::search(QPointer<LabPanelDoctorSettingsState> self, QString query)
{
    const quint64 generation = self->nextListGeneration();
    std::optional<QList<LabPanelDoctor>> doctors;
    QString failure;
    try {
        LabApi api;
        auto call = api.searchLabPanelDoctors(self->m_labId, query);
        doctors = co_await std::move(call);
    } catch (const std::exception &e) {
        failure = FailureText::exception(e);
    }
    // The null test must come first, as the generation is read through self. A stale search ends
    // here silently, even if it failed.
    if (!self || generation != self->m_listGeneration)
        co_return;
    if (doctors) {
        self->m_load.succeeded();
        self->setDoctors(std::move(*doctors));
        // No load count changed, but contentArea may have: a search that succeeds after a failed
        // load replaces the error view.
        emit self->loadingChanged();
        co_return;
    }
    qWarning().noquote() << "Search error:" << failure;
    self->showOutcome(false, QStringLiteral("Error searching doctors: ") + failure);
}

void LabPanelDoctorSettingsState::_clearSearch()
{
    // A pending search stays pending: when it fires the text is empty and it loads everything.
    m_searchQuery.clear();
    emit searchChanged();
    // Doesn't wait for the timer, and takes a new generation, so a search still under way for the
    // old text is dropped.
    _fetchPanelDoctors();
}

void LabPanelDoctorSettingsState::clearSearch()
{
    _clearSearch();
}

// With three doctors, rows 0 to 2 edit; another row, such as the default -1, opens an empty form.
void LabPanelDoctorSettingsState::_showAddEditDialog(int row)
{
    if (row < 0 || row >= m_doctors.size())
        _showAddEditDialog(std::optional<LabPanelDoctor>());
    else
        _showAddEditDialog(std::optional<LabPanelDoctor>(m_doctors.at(row)));
}

void LabPanelDoctorSettingsState::_showAddEditDialog(std::optional<LabPanelDoctor> doctor)
{
    // The open dialog shares these inputs, so filling them again would overwrite what is being
    // typed.
    if (m_dialog && !m_dialog->answered())
        return;
    // Holds the doctor rather than its row, so a reload behind the dialog can't change which one
    // is saved. It is set before formChanged, which also notifies isEditingDoctor.
    m_editing = std::move(doctor);
    m_name = m_editing ? (*m_editing)->name : QString();
    m_speciality = m_editing ? orEmpty((*m_editing)->speciality) : QString();
    m_address = m_editing ? orEmpty((*m_editing)->address) : QString();
    emit formChanged();
    m_dialog = PresentationRequest::ownView(QStringLiteral("PanelDoctorDialog"),
        {{QStringLiteral("panel"), QVariant::fromValue<QObject *>(this)}});
    WidgetHelper::present(m_dialog, view());
}

void LabPanelDoctorSettingsState::showAddEditDialog(std::optional<LabPanelDoctor> doctor)
{
    _showAddEditDialog(std::move(doctor));
}

void LabPanelDoctorSettingsState::showAddEditDialog(int row)
{
    _showAddEditDialog(row);
}

void LabPanelDoctorSettingsState::showOverDialog(const QString &text, bool success)
{
    // An answered dialog, or one without a host, no longer counts and the panel's view is used.
    // With neither, nothing floats, but messageShown is still emitted.
    QObject *context = m_dialog && !m_dialog->answered() && m_dialog->host() ? m_dialog->host() : view();
    if (context)
        FloatingMessage::show(context, text, success);
    emit messageShown(text, kindOf(success));
}

void LabPanelDoctorSettingsState::_saveDoctor()
{
    // One save at a time: the dialog stays open while another runs.
    if (busy())
        return;
    if (m_name.trimmed().isEmpty()) {
        showOverDialog(QStringLiteral("Doctor name is required"), false);
        return;
    }
    // The dialog stays open with the values while the save runs; only a saved doctor closes it.
    save(QPointer<LabPanelDoctorSettingsState>(this), m_editing, doctorBody());
}

void LabPanelDoctorSettingsState::saveDoctor()
{
    _saveDoctor();
}

// Hands back saveWith's task, built from the request, the handling of its answer and the handling
// of an exception. The doctor and body move into the request, so later edits of the inputs don't
// reach a save under way.
QCoro::Task<> LabPanelDoctorSettingsState::save(
    QPointer<LabPanelDoctorSettingsState> self, std::optional<LabPanelDoctor> doctor, Json body)
{
    const bool editing = doctor.has_value();
    return self->saveWith<LabApi>(
        self.data(),
        [doctor = std::move(doctor), body = std::move(body)](LabApi &api) {
            if (!doctor)
                return api.createLabPanelDoctor(body);
            if (!(*doctor)->id)
                throw ApiError("Doctor has no id");
            // The captured body is const inside this lambda, so the id is added to a copy.
            Json copy = body;
            copy["id"] = (*doctor)->id->toStdString();
            return api.updateLabPanelDoctor(*(*doctor)->id, std::move(copy));
        },
        [editing](LabPanelDoctorSettingsState &panel, ApiResponse<LabPanelDoctor> answer) {
            if (answer.success) {
                if (panel.m_dialog)
                    panel.m_dialog->answer(true);
                panel._clearForm();
                panel.loadForSearch();
                panel.showOutcome(true,
                    editing ? QStringLiteral("Doctor updated successfully")
                            : QStringLiteral("Doctor added to panel successfully"));
            } else {
                // The inputs stay as typed and the dialog unanswered, so the user can correct them
                // and save again.
                panel.showOverDialog(answer.message, false);
            }
        },
        [](LabPanelDoctorSettingsState &panel, const std::exception &e) {
            panel.showOverDialog(QStringLiteral("Error saving doctor: ") + FailureText::exception(e), false);
        });
}

void LabPanelDoctorSettingsState::_clearForm()
{
    m_name.clear();
    m_speciality.clear();
    m_address.clear();
    emit formChanged();
}

void LabPanelDoctorSettingsState::_showDeleteConfirmation(int row)
{
    if (row < 0 || row >= m_doctors.size() || busy())
        return;
    // Passes on the doctor, not the row, so a list that changes while a question is open can't
    // shift the delete to another doctor.
    confirmDelete(QPointer<LabPanelDoctorSettingsState>(this), m_doctors.at(row));
}

void LabPanelDoctorSettingsState::showDeleteConfirmation(int row)
{
    _showDeleteConfirmation(row);
}

QCoro::Task<> LabPanelDoctorSettingsState::confirmDelete(
    QPointer<LabPanelDoctorSettingsState> self, LabPanelDoctor doctor)
{
    auto asking = SettingsConfirm::ask(self->view(),
        {.message = QStringLiteral("Delete ") + doctor->name + QStringLiteral(" from panel?"),
            .confirmText = QStringLiteral("Delete"),
            .confirmColor = FixedColors::red,
            .icon = kDeleteIcon,
            .iconColor = FixedColors::red});
    const bool yes = co_await std::move(asking);
    if (!self || !yes)
        co_return;
    auto deleting = _deleteDoctor(self, std::move(doctor));
    co_await std::move(deleting);
}

// Nothing is sent to the backend before this second yes; a no, or the panel's destruction, ends
// the task.
QCoro::Task<> LabPanelDoctorSettingsState::_deleteDoctor(
    QPointer<LabPanelDoctorSettingsState> self, LabPanelDoctor doctor)
{
    auto asking = SettingsConfirm::ask(self->view(),
        {.message = QStringLiteral("Permanently delete ") + doctor->name
                + QStringLiteral("? This action cannot be undone."),
            .confirmText = QStringLiteral("Delete Permanently"),
            .confirmColor = FixedColors::orange,
            .icon = kDeleteIcon,
            .iconColor = FixedColors::orange});
    const bool yes = co_await std::move(asking);
    if (!self || !yes)
        co_return;
    auto deleting = self->saveWith<LabApi>(
        self.data(),
        [doctor](LabApi &api) {
            // Throws before the id is read below, as reading an empty optional is undefined.
            if (!doctor->id)
                throw ApiError("Doctor has no id");
            return api.hardDeleteLabPanelDoctor(*doctor->id);
        },
        [](LabPanelDoctorSettingsState &panel, ApiResponse<LabApi::Json> answer) {
            if (answer.success) {
                panel.loadForSearch();
                panel.showOutcome(true, QStringLiteral("Doctor permanently deleted"));
            } else {
                panel.showOutcome(false, answer.message);
            }
        },
        [](LabPanelDoctorSettingsState &panel, const std::exception &e) {
            panel.showOutcome(false, QStringLiteral("Error deleting doctor: ") + FailureText::exception(e));
        });
    co_await std::move(deleting);
}

} // namespace halvo
