#pragma once

// A lab's staff: the users fifteen at a time with their total, a search committed 500 ms after
// the last key, one role and one status filter with the sort (preset from the location's
// "?status=" and "?role="), the filter badge, the empty state, and by capability adding, editing
// and deleting a user through the form dialog and the card's confirmation.

#include "domain/option.h"
#include "domain/user.h"
#include "labs/users/userfiltervalues.h"
#include "labs/users/userformstate.h"
#include "shell/common/listscreenstate.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <nlohmann/json_fwd.hpp>

#include <optional>

namespace halvo {

class CapabilityAuthorizer;
class PresentationRequest;
class ProviderContainer;

class LabUsersScreenState : public halvo::ListScreenState {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString labId READ labId WRITE setLabId NOTIFY labIdChanged FINAL)
    // Wider than 900.
    Q_PROPERTY(bool wide READ wide NOTIFY layoutChanged FINAL)
    Q_PROPERTY(QString searchHint READ searchHint NOTIFY layoutChanged FINAL)
    Q_PROPERTY(double listSpacing READ listSpacing NOTIFY layoutChanged FINAL)

    Q_PROPERTY(QString totalText READ totalText NOTIFY statusChanged FINAL)
    Q_PROPERTY(QString errorTitle READ errorTitle CONSTANT FINAL)
    Q_PROPERTY(bool submitting READ submitting NOTIFY statusChanged FINAL)

    Q_PROPERTY(bool showsClearFilters READ showsClearFilters NOTIFY filtersChanged FINAL)
    Q_PROPERTY(QString emptyTitle READ emptyTitle NOTIFY filtersChanged FINAL)
    Q_PROPERTY(QString emptyMessage READ emptyMessage NOTIFY filtersChanged FINAL)
    Q_PROPERTY(QString emptyActionLabel READ emptyActionLabel NOTIFY emptyActionChanged FINAL)
    Q_PROPERTY(QString emptyActionIcon READ emptyActionIcon NOTIFY emptyActionChanged FINAL)

    Q_PROPERTY(bool signedIn READ signedIn NOTIFY accessChanged FINAL)
    Q_PROPERTY(bool canCreate READ canCreate NOTIFY accessChanged FINAL)
    Q_PROPERTY(bool canEdit READ canEdit NOTIFY accessChanged FINAL)
    Q_PROPERTY(bool canDelete READ canDelete NOTIFY accessChanged FINAL)

public:
    using Json = nlohmann::ordered_json;

    static constexpr int pageSize = 15;
    static constexpr int searchDelayMs = 500;
    // The next page is asked for this close to the end of the list.
    static constexpr double loadMoreDistance = 200;

    explicit LabUsersScreenState(QObject *parent = nullptr);
    // The application's container unless one is given.
    explicit LabUsersScreenState(ProviderContainer *container, QObject *parent = nullptr);
    ~LabUsersScreenState() override;

    QString labId() const { return m_labId; }
    void setLabId(const QString &labId);
    bool wide() const { return mediaWidth() > 900; }
    QString searchHint() const;
    double listSpacing() const { return wide() ? 16 : 8; }

    PagedRowsModel *rowsModel() override { return &m_rows; }
    const std::deque<User> &users() const { return m_rows.rows(); }
    // "N total users" once the list is counted; empty while its first page loads or after it failed.
    QString totalText() const;
    static QString errorTitle() { return QStringLiteral("Couldn't load users"); }
    bool submitting() const { return m_submitting; }

    UserFilterValues filters() const { return m_filters; }
    bool showsClearFilters() const { return m_filters.role || m_filters.status; }
    // "No users yet" without a search, role or status; "No users found" otherwise.
    bool nothingSought() const { return !query() && !m_filters.role && !m_filters.status; }
    QString emptyTitle() const;
    QString emptyMessage() const;
    // "Add User" (with the create capability) or "Clear filters"; empty for no button.
    QString emptyActionLabel() const;
    QString emptyActionIcon() const;

    bool signedIn() const;
    bool canCreate() const;
    bool canEdit() const;
    bool canDelete() const;
    const List<EntityOption> &options() const { return m_options; }
    // The form of the open dialog, or null.
    UserFormState *form() const { return m_form; }

    Q_INVOKABLE void openFilterModal();
    // The panel's "Apply": all four values are taken, the badge recounted, the list restarts.
    Q_INVOKABLE void applyFilters(const halvo::UserFilterValues &values);
    // The stats bar's "Clear filters": no role or status; the search and sort stay.
    Q_INVOKABLE void clearFilters();
    // The empty state's button.
    Q_INVOKABLE void emptyAction();
    // The form for a new user (row -1) or for the user of that row.
    Q_INVOKABLE void openUserForm(int row = -1);
    // The card's delete: its confirmation, then the delete on "Delete".
    Q_INVOKABLE void confirmDelete(int row);

    // The form's map with "entity" and "entityId" set; the dialog closes after a success.
    QCoro::Task<> createUser(Json userMap, QPointer<PresentationRequest> dialog);
    QCoro::Task<> updateUser(Json userMap, QPointer<PresentationRequest> dialog);
    QCoro::Task<> deleteUser(QString userId);
    // The search body of the next fetch.
    Json searchBody() const;

signals:
    void labIdChanged();
    void layoutChanged();
    void emptyActionChanged();
    void accessChanged();

private:
    // The location's "status" and "role" preset the filters.
    void applyPresets(const QVariantMap &link) override;
    int countFilters() const override { return (m_filters.status ? 1 : 0) + (m_filters.role ? 1 : 0); }
    // The options, then the first page.
    void firstLoad() override;
    QCoro::Task<Page> requestPage() override;
    // The users' pages through the list kit; the role and status options once.
    void _fetchUsers(bool reset = false) { fetchPage(reset); }
    void _fetchOptions() { fetchOptions(QPointer<LabUsersScreenState>(this)); }
    static QCoro::Task<> fetchOptions(QPointer<LabUsersScreenState> self);
    static QCoro::Task<> showFilterPanel(QPointer<LabUsersScreenState> self, UserFilterSetup setup);
    static QCoro::Task<> showForm(QPointer<LabUsersScreenState> self, std::optional<User> user);
    static QCoro::Task<> askDelete(QPointer<LabUsersScreenState> self, User user);
    QCoro::Task<> save(Json userMap, QPointer<PresentationRequest> dialog, bool create);
    CapabilityAuthorizer authorizer() const;
    void setSubmitting(bool on);

    QPointer<ProviderContainer> m_container;
    QList<QMetaObject::Connection> m_watches;
    QString m_labId;
    PagedRows<User> m_rows;
    bool m_submitting = false;
    UserFilterValues m_filters;
    List<EntityOption> m_options;
    QPointer<UserFormState> m_form;

    QCoro::Task<> _createUser(Json userMap, QPointer<PresentationRequest> dialog);
    QCoro::Task<> _deleteUser(QString userId);
    void _openFilterModal();
    void _openUserForm(int row = -1);
    QCoro::Task<> _updateUser(Json userMap, QPointer<PresentationRequest> dialog);
};

} // namespace halvo
