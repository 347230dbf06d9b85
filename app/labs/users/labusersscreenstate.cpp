/*
 * Feeds a paged user list and runs its filter, form and delete dialogs as coroutines. Search text,
 * filters and lab id meet in searchBody(), which requestPage() sends for each page; a change of
 * filters or a successful write restarts the list through _fetchUsers(true). Dialogs report back
 * through awaited answers, and the form's submit action leads into save(). The state may be
 * destroyed during any wait, so a coroutine that touches it after a co_await goes through a
 * QPointer and tests that first. What the user may do is read from the capability provider at the
 * time of asking, not stored here.
 */
#include "labs/users/labusersscreenstate.h"

#include "labs/users/usercard.h"

#include "backend/api/userapi.h"
#include "backend/auth/authservice.h"
#include "backend/capabilities/capabilityservice.h"
#include "backend/providercontainer.h"
#include "shell/common/failuretext.h"
#include "shell/feedback/filteradaptive.h"
#include "shell/feedback/presentationrequest.h"
#include "shell/feedback/widgethelper.h"
#include "shell/theme/themecontroller.h"

#include <QDebug>

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace halvo {

namespace {

const QString kCreate = QStringLiteral("USER_MGMT:CREATE");
const QString kUpdate = QStringLiteral("USER_MGMT:UPDATE");
// The card's delete is granted by the DEACTIVATE capability.
const QString kDelete = QStringLiteral("USER_MGMT:DEACTIVATE");

// An unset value becomes an explicit JSON null, so its key stays in the body; a set but empty
// string is sent as "".
Json orNull(const std::optional<QString> &value)
{
    return value ? Json(value->toStdString()) : Json(nullptr);
}

} // namespace

LabUsersScreenState::LabUsersScreenState(QObject *parent)
    : LabUsersScreenState(ProviderContainer::instance(), parent)
{
}

LabUsersScreenState::LabUsersScreenState(ProviderContainer *container, QObject *parent)
    : ListScreenState({searchDelayMs, loadMoreDistance,
                          {.log = QStringLiteral("Error fetching users:"),
                              .failed = QStringLiteral("Error loading users")}},
        parent)
    , m_container(container)
    , m_rows(
          [this](const User &user) {
              // The capabilities are read while a row's card model is built, so a built card does
              // not notice a later change by itself; refreshRows() has to rebuild it. This also
              // needs m_container to be declared before m_rows.
              return QVariant::fromValue(UserCardModel::of(user, canEdit(), canDelete()));
          },
          QVariant::fromValue(UserCardModel()), this)
{
    connect(this, &ViewState::mediaChanged, this, &LabUsersScreenState::layoutChanged);
    connect(ThemeController::instance(), &ThemeController::changed, this, [this] {
        m_rows.refreshRows();
    });
    // The empty state's button follows the search and the filters.
    connect(this, &ListScreenState::filtersChanged, this, &LabUsersScreenState::emptyActionChanged);
    // Without a container nothing is watched: signedIn() is then false and authorizer() falls back
    // to a default-constructed one.
    if (m_container) {
        // The controls follow the capabilities as they load or change.
        m_watches.append(
            connect(m_container->read(capabilityAuthorizerProvider), &StateSignals::changed, this, [this] {
                emit accessChanged();
                emit emptyActionChanged();
                m_rows.refreshRows();
            }));
        m_watches.append(connect(m_container->read(authStateProvider), &StateSignals::changed, this,
            &LabUsersScreenState::accessChanged));
    }
}

LabUsersScreenState::~LabUsersScreenState()
{
    // Cut here because the QObject base would drop these connections only after m_rows and the
    // other members are destroyed, and the capability handler uses m_rows.
    for (const QMetaObject::Connection &c : std::as_const(m_watches))
        disconnect(c);
}

// Only stores and announces the id; nothing is fetched again. The id is read when a search body is
// built, a form is submitted or a change is published.
void LabUsersScreenState::setLabId(const QString &labId)
{
    if (labId == m_labId)
        return;
    m_labId = labId;
    emit labIdChanged();
}

QString LabUsersScreenState::searchHint() const
{
    return wide() ? QStringLiteral("Search users by name, email, or phone...")
                  : QStringLiteral("Search users...");
}

QString LabUsersScreenState::totalText() const
{
    if (!counted())
        return QString();
    return QString::number(totalCount()) + QStringLiteral(" total users");
}

QString LabUsersScreenState::emptyTitle() const
{
    return nothingSought() ? QStringLiteral("No users yet") : QStringLiteral("No users found");
}

QString LabUsersScreenState::emptyMessage() const
{
    return nothingSought() ? QStringLiteral("Get started by adding your first user")
                           : QStringLiteral("Try adjusting your search or filters");
}

// A search or filter takes precedence: "Clear filters" is offered whatever the user's
// capabilities, "Add User" only with the create capability.
QString LabUsersScreenState::emptyActionLabel() const
{
    if (!nothingSought())
        return QStringLiteral("Clear filters");
    return canCreate() ? QStringLiteral("Add User") : QString();
}

QString LabUsersScreenState::emptyActionIcon() const
{
    // The icon does not look at the create capability; the empty label is what says there is no
    // button.
    return nothingSought() ? QStringLiteral("user-plus") : QStringLiteral("x");
}

CapabilityAuthorizer LabUsersScreenState::authorizer() const
{
    return m_container ? m_container->read(capabilityAuthorizerProvider)->state() : CapabilityAuthorizer();
}

bool LabUsersScreenState::signedIn() const
{
    return m_container && m_container->read(authStateProvider)->state().has_value();
}

bool LabUsersScreenState::canCreate() const
{
    return authorizer().hasCapability(kCreate);
}

bool LabUsersScreenState::canEdit() const
{
    return authorizer().hasCapability(kUpdate);
}

bool LabUsersScreenState::canDelete() const
{
    return authorizer().hasCapability(kDelete);
}

// Takes role and status only, so the sort keeps the defaults of UserFilterValues. It starts no
// fetch itself.
void LabUsersScreenState::applyPresets(const QVariantMap &link)
{
    m_filters.status = linkValue(link, "status");
    m_filters.role = linkValue(link, "role");
}

// The two reads run independently: the users do not wait for the options, and failed options leave
// the list unaffected.
void LabUsersScreenState::firstLoad()
{
    _fetchOptions();
    _fetchUsers();
}

void LabUsersScreenState::_openFilterModal()
{
    // The panel works on the filters and options as they are now; options that arrive while it is
    // open are not passed on to it.
    showFilterPanel(QPointer<LabUsersScreenState>(this), UserFilterSetup{m_filters, m_options});
}

void LabUsersScreenState::openFilterModal()
{
    _openFilterModal();
}

QCoro::Task<> LabUsersScreenState::showFilterPanel(QPointer<LabUsersScreenState> self, UserFilterSetup setup)
{
    auto showing = FilterAdaptive::show(self->view(),
        PresentedContent::ofView(QStringLiteral("UserFilter"), {{"setup", QVariant::fromValue(setup)}}));
    const std::optional<QVariant> applied = co_await std::move(showing);
    // A panel closed without a value of the expected type leaves the filters and the list as they
    // were.
    if (!self || !applied || !applied->canConvert<UserFilterValues>())
        co_return;
    self->applyFilters(applied->value<UserFilterValues>());
}

void LabUsersScreenState::applyFilters(const UserFilterValues &values)
{
    m_filters = values;
    recountFilters();
    _fetchUsers(true);
}

void LabUsersScreenState::clearFilters()
{
    m_filters.role.reset();
    m_filters.status.reset();
    recountFilters();
    _fetchUsers(true);
}

void LabUsersScreenState::emptyAction()
{
    if (!nothingSought()) {
        // Everything sought goes: the search, the role and the status.
        dropSearch();
        emit searchChanged();
        clearFilters();
    } else if (canCreate()) {
        _openUserForm(-1);
    }
}

// Keeps the page's flag and the open form's in step. The form may already be gone, in which case
// only the page's flag changes.
void LabUsersScreenState::setSubmitting(bool on)
{
    m_submitting = on;
    if (m_form)
        m_form->setInProgress(on);
    emit statusChanged();
}

// An unset role leaves "roles" out, while an unset search, status or sort field is sent as null.
// With role "A" and no status, the body holds "roles": ["A"] and "status": null.
LabUsersScreenState::Json LabUsersScreenState::searchBody() const
{
    Json body = Json::object();
    body["entity"] = "LAB";
    body["entityId"] = m_labId.toStdString();
    body["pageNumber"] = paging().nextPage();
    body["pageSize"] = pageSize;
    body["queryString"] = orNull(query());
    if (m_filters.role)
        body["roles"] = Json::array({m_filters.role->toStdString()});
    body["status"] = orNull(m_filters.status);
    body["sortOn"] = orNull(m_filters.sortField);
    body["sortOrder"] = m_filters.sortOrder.toStdString();
    return body;
}

QCoro::Task<ListScreenState::Page> LabUsersScreenState::requestPage()
{
    // The body is fixed before the wait, so filters changed meanwhile do not alter a request under
    // way. The api object lives in the coroutine's frame until the answer is in.
    Json body = searchBody();
    UserApi api;
    auto call = api.getUsers(std::move(body));
    co_return co_await std::move(call);
}

QCoro::Task<> LabUsersScreenState::fetchOptions(QPointer<LabUsersScreenState> self)
{
    try {
        UserApi api;
        auto call = api.getOptions();
        const QList<EntityOption> options = co_await std::move(call);
        if (!self)
            co_return;
        // Loaded options are appended after those already held, without a check for duplicates, so
        // this is meant to run once per state.
        std::vector<EntityOption> all(self->m_options.begin(), self->m_options.end());
        all.insert(all.end(), options.begin(), options.end());
        self->m_options = List<EntityOption>(std::move(all));
    } catch (const std::exception &e) {
        // A failure is only logged; the page shows no message and m_options stays as it was.
        qInfo().noquote() << "Error fetching dropdown options:" << FailureText::exception(e);
    }
}

// A negative row means a new user, and a row past the end is ignored: with 15 users, row 14 opens
// the last one and row 15 does nothing. The user is handed on instead of the row, since the list
// may restart while the dialog is open.
void LabUsersScreenState::_openUserForm(int row)
{
    std::optional<User> user;
    if (row >= 0) {
        if (std::size_t(row) >= users().size())
            return;
        user = users().at(std::size_t(row));
    }
    showForm(QPointer<LabUsersScreenState>(this), std::move(user));
}

void LabUsersScreenState::openUserForm(int row)
{
    _openUserForm(row);
}

QCoro::Task<> LabUsersScreenState::showForm(QPointer<LabUsersScreenState> self, std::optional<User> user)
{
    // Must be read before the user is moved into the form.
    const bool create = !user.has_value();
    // The state is the form's parent, so the form is destroyed with it if the page goes while the
    // dialog is open.
    auto *form = new UserFormState(std::move(user), self->m_options, self);
    form->setInProgress(self->m_submitting);
    // A tap outside closes it.
    QPointer<PresentationRequest> request = PresentationRequest::ownView(
        QStringLiteral("UserFormDialog"), {{QStringLiteral("form"), QVariant::fromValue(form)}});
    // The form knows nothing of the lab, so the entity keys are added here. The request travels
    // along so that save() can close this very dialog.
    form->setSubmitAction([self, request, create](Json map) {
        if (!self)
            return;
        map["entity"] = "LAB";
        map["entityId"] = self->m_labId.toStdString();
        if (create)
            self->createUser(std::move(map), request);
        else
            self->updateUser(std::move(map), request);
    });
    // A form left from an earlier dialog is released before the new one takes its place; that
    // dialog's own wait then finds m_form changed and leaves it alone.
    if (self->m_form)
        self->m_form->deleteLater();
    self->m_form = form;
    const PendingAnswer answer = request->pendingAnswer();
    WidgetHelper::present(request, self->view());
    // The form goes with the state when the page goes first.
    QPointer<UserFormState> held(form);
    auto waiting = answer.wait();
    co_await waiting;
    // Clears the field only if it still refers to this form, as a later dialog may have put its
    // own there.
    if (self && self->m_form == held)
        self->m_form = nullptr;
    if (held)
        held->deleteLater();
}

QCoro::Task<> LabUsersScreenState::_createUser(Json userMap, QPointer<PresentationRequest> dialog)
{
    return save(std::move(userMap), std::move(dialog), true);
}

QCoro::Task<> LabUsersScreenState::createUser(Json userMap, QPointer<PresentationRequest> dialog)
{
    return _createUser(std::move(userMap), std::move(dialog));
}

QCoro::Task<> LabUsersScreenState::_updateUser(Json userMap, QPointer<PresentationRequest> dialog)
{
    return save(std::move(userMap), std::move(dialog), false);
}

QCoro::Task<> LabUsersScreenState::updateUser(Json userMap, QPointer<PresentationRequest> dialog)
{
    return _updateUser(std::move(userMap), std::move(dialog));
}

// Shared by create and update, with the submitting mark on for the whole request. Success
// publishes the change, restarts the list and closes the dialog; a refusal or an exception only
// shows a message, so the user can correct the entries and submit again.
QCoro::Task<> LabUsersScreenState::save(Json userMap, QPointer<PresentationRequest> dialog, bool create)
{
    QPointer<LabUsersScreenState> self(this);
    setSubmitting(true);
    try {
        UserApi api;
        // Read before the map is moved into the call. A missing, null or non-string id gives an
        // empty userId, which a create does not use.
        const Json id = userMap.value("id", Json());
        const QString userId = id.is_string() ? QString::fromStdString(id.get<std::string>()) : QString();
        auto call = create ? api.createProviderUser(std::move(userMap))
                           : api.updateProviderUser(userId, std::move(userMap));
        const ApiResponse<User> answer = co_await std::move(call);
        if (!self)
            co_return;
        if (answer.success) {
            // The lab's team changed: its page counts it again.
            ChangeNotes::publish(ChangeNotes::Kind::Lab, self->m_labId, {}, self);
            self->_fetchUsers(true);
            self->showMessage(answer.message, true);
            // The dialog may have been dismissed during the request; the save counts all the same.
            if (dialog)
                dialog->answer(true);
        } else {
            // The dialog stays open with what was entered.
            self->showMessage(answer.message, false);
        }
    } catch (const std::exception &e) {
        if (!self)
            co_return;
        self->showMessage(FailureText::occurred(e), false);
    }
    // Reached after success, refusal and exception alike; the early returns above are only for a
    // destroyed state, which has no mark left to clear.
    self->setSubmitting(false);
}

// Unlike in openUserForm(), a negative row has no meaning here and is ignored.
void LabUsersScreenState::confirmDelete(int row)
{
    if (row < 0 || std::size_t(row) >= users().size())
        return;
    askDelete(QPointer<LabUsersScreenState>(this), users().at(std::size_t(row)));
}

QCoro::Task<> LabUsersScreenState::askDelete(QPointer<LabUsersScreenState> self, User user)
{
    PresentationRequest *request = PresentationRequest::ownView(
        QStringLiteral("UserDeleteDialog"), {{QStringLiteral("message"), UserCard::deleteMessage(user)}});
    const PendingAnswer answer = request->pendingAnswer();
    WidgetHelper::present(request, self->view());
    auto waiting = answer.wait();
    const std::optional<QVariant> value = co_await waiting;
    // Anything but a confirming answer ends here, before a request is made.
    if (!self || !UserCard::confirmsDelete(value))
        co_return;
    auto deleting = self->deleteUser(user->id);
    co_await std::move(deleting);
}

// Needs no submitting mark, as the confirmation has already been answered. The list restarts only
// on success, while the server's message is shown either way.
QCoro::Task<> LabUsersScreenState::_deleteUser(QString userId)
{
    QPointer<LabUsersScreenState> self(this);
    try {
        UserApi api;
        auto call = api.deleteProviderUser(userId);
        const ApiResponse<Json> answer = co_await std::move(call);
        if (!self)
            co_return;
        if (answer.success) {
            ChangeNotes::publish(ChangeNotes::Kind::Lab, self->m_labId, {}, self);
            self->_fetchUsers(true);
        }
        self->showMessage(answer.message, answer.success);
    } catch (const std::exception &e) {
        // With the page gone there is nowhere to show the failure, so it is dropped.
        if (self)
            self->showMessage(FailureText::occurred(e), false);
    }
}

QCoro::Task<> LabUsersScreenState::deleteUser(QString userId)
{
    return _deleteUser(std::move(userId));
}

} // namespace halvo
