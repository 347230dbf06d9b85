#pragma once

// The Panel Doctors panel: the doctors a lab refers patients to, searched by name (500 ms after
// the last keystroke, two characters or more), added and edited in a dialog, and deleted for good
// after two confirmations.

#include "domain/labpaneldoctor.h"
#include "settings/panelkit/settingspanelstate.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QPointer>
#include <QTimer>
#include <QVariantList>

#include <nlohmann/json.hpp>

#include <optional>

namespace halvo {

class PresentationRequest;

// One doctor's card (QML: panelDoctorCard).
struct PanelDoctorCard {
    Q_GADGET
    QML_VALUE_TYPE(panelDoctorCard)
    Q_PROPERTY(int row MEMBER row FINAL)
    Q_PROPERTY(QString name MEMBER name FINAL)
    Q_PROPERTY(QString speciality MEMBER speciality FINAL)
    Q_PROPERTY(QString address MEMBER address FINAL)

public:
    int row = 0;
    QString name;
    // Empty when the doctor has none.
    QString speciality;
    QString address;

    bool operator==(const PanelDoctorCard &) const = default;
};

class LabPanelDoctorSettingsState : public halvo::SettingsPanelState {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString labId READ labId WRITE setLabId NOTIFY labIdChanged FINAL)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY loadingChanged FINAL)
    // The spinner, the error view when the doctors could not be loaded, the empty notice or the
    // list.
    Q_PROPERTY(halvo::ScreenState::ContentArea contentArea READ contentArea NOTIFY loadingChanged FINAL)
    Q_PROPERTY(QString loadError READ loadError NOTIFY loadingChanged FINAL)
    Q_PROPERTY(QString failedText READ failedText CONSTANT FINAL)
    Q_PROPERTY(QString searchQuery READ searchQuery NOTIFY searchChanged FINAL)
    // PanelDoctorCard values, in the backend's order.
    Q_PROPERTY(QVariantList cards READ cardList NOTIFY doctorsChanged FINAL)
    Q_PROPERTY(QString emptyTitle READ emptyTitle NOTIFY emptyTextsChanged FINAL)
    Q_PROPERTY(QString emptyHint READ emptyHint NOTIFY emptyTextsChanged FINAL)
    // The dialog's inputs.
    Q_PROPERTY(QString nameText READ nameText WRITE setNameText NOTIFY formChanged FINAL)
    Q_PROPERTY(QString specialityText READ specialityText WRITE setSpecialityText NOTIFY formChanged FINAL)
    Q_PROPERTY(QString addressText READ addressText WRITE setAddressText NOTIFY formChanged FINAL)
    Q_PROPERTY(bool isEditingDoctor READ isEditingDoctor NOTIFY formChanged FINAL)

public:
    using Json = nlohmann::ordered_json;

    // The pause after the last keystroke before the search runs.
    static constexpr int searchDelayMs = 500;

    explicit LabPanelDoctorSettingsState(QObject *parent = nullptr);

    QString labId() const { return m_labId; }
    void setLabId(const QString &labId);
    bool isLoading() const { return m_loadsRunning > 0; }
    ContentArea contentArea() const
    {
        return isLoading() ? ContentArea::Loading : m_load.area(m_doctors.isEmpty());
    }
    QString loadError() const { return m_load.error(); }
    static QString failedText() { return QStringLiteral("Couldn't load the panel doctors"); }
    QString searchQuery() const { return m_searchQuery; }
    const QList<LabPanelDoctor> &doctors() const { return m_doctors; }
    QList<PanelDoctorCard> cards() const;
    QVariantList cardList() const;
    QString emptyTitle() const;
    // Empty while a search text stands.
    QString emptyHint() const;
    const QTimer &searchDebounce() const { return m_searchDebounce; }

    QString nameText() const { return m_name; }
    void setNameText(const QString &text);
    QString specialityText() const { return m_speciality; }
    void setSpecialityText(const QString &text);
    QString addressText() const { return m_address; }
    void setAddressText(const QString &text);
    bool isEditingDoctor() const { return m_editing.has_value(); }

    // The body of a save from the inputs: "labId", the trimmed "name", then "speciality" and
    // "address" only when not empty after trimming.
    Json doctorBody() const;

    Q_INVOKABLE void start() { _fetchPanelDoctors(); }
    // "Try again" after a failed load: the list for the search text.
    Q_INVOKABLE void retry() { loadForSearch(); }
    Q_INVOKABLE void fetchPanelDoctors();
    Q_INVOKABLE void searchEdited(const QString &text);
    void searchDoctors(const QString &query);
    Q_INVOKABLE void clearSearch();
    // Fills the inputs from the doctor of the row (or empties them for a new one, row -1) and
    // opens the dialog.
    Q_INVOKABLE void showAddEditDialog(int row = -1);
    void showAddEditDialog(std::optional<LabPanelDoctor> doctor);
    Q_INVOKABLE void saveDoctor();
    Q_INVOKABLE void showDeleteConfirmation(int row);

signals:
    void labIdChanged();
    void loadingChanged();
    void searchChanged();
    void doctorsChanged();
    void emptyTextsChanged();
    void formChanged();

private:
    // The list for the current search text: every doctor while it is empty.
    void loadForSearch();
    void setDoctors(QList<LabPanelDoctor> doctors);
    // A message over the open dialog when there is one, else over the panel.
    void showOverDialog(const QString &text, bool success);
    // The list answers that still count: a later load, search or edit of the search text makes
    // earlier ones stale.
    quint64 nextListGeneration() { return ++m_listGeneration; }

    static QCoro::Task<> load(QPointer<LabPanelDoctorSettingsState> self);
    static QCoro::Task<> search(QPointer<LabPanelDoctorSettingsState> self, QString query);
    static QCoro::Task<> save(
        QPointer<LabPanelDoctorSettingsState> self, std::optional<LabPanelDoctor> doctor, Json body);
    static QCoro::Task<> confirmDelete(QPointer<LabPanelDoctorSettingsState> self, LabPanelDoctor doctor);
    // The second confirmation, then the delete.
    static QCoro::Task<> _deleteDoctor(QPointer<LabPanelDoctorSettingsState> self, LabPanelDoctor doctor);

    QString m_labId;
    QList<LabPanelDoctor> m_doctors;
    int m_loadsRunning = 0;
    // Whether a list came (a load's or a search's), or why the last load failed.
    PanelLoad m_load;
    quint64 m_listGeneration = 0;
    QString m_searchQuery;
    QTimer m_searchDebounce;
    QString m_name;
    QString m_speciality;
    QString m_address;
    // The doctor the dialog edits; none when it adds one.
    std::optional<LabPanelDoctor> m_editing;
    QPointer<PresentationRequest> m_dialog;

    void _clearForm();
    void _clearSearch();
    void _fetchPanelDoctors();
    void _onSearchChanged(const QString &text);
    void _saveDoctor();
    void _searchDoctors(const QString &query);
    void _showAddEditDialog(int row = -1);
    void _showAddEditDialog(std::optional<LabPanelDoctor> doctor);
    void _showDeleteConfirmation(int row);
};

} // namespace halvo
