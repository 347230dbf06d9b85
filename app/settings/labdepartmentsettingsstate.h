#pragma once

// The Departments panel: the lab's departments chosen from the six, with a search on their titles
// and a select-all switch, saved by sending the whole lab record back with the new list. After a
// successful save it closes the settings dialog with true.

#include "domain/enums.h"
#include "settings/labrecord.h"
#include "settings/panelkit/settingspanelstate.h"
#include "shell/icons/appicon.h"

#include <QColor>
#include <QCoro/QCoroTask>
#include <QList>
#include <QVariantList>

namespace halvo {

// One department tile (QML: departmentTile).
struct DepartmentTile {
    Q_GADGET
    QML_VALUE_TYPE(departmentTile)
    Q_PROPERTY(QString wire MEMBER wire FINAL)
    Q_PROPERTY(QString label MEMBER label FINAL)
    Q_PROPERTY(halvo::AppIconData icon MEMBER icon FINAL)
    Q_PROPERTY(QColor accent MEMBER accent FINAL)
    Q_PROPERTY(QColor tint MEMBER tint FINAL)
    Q_PROPERTY(bool selected MEMBER selected FINAL)

public:
    QString wire;
    QString label;
    AppIconData icon;
    QColor accent;
    // The accent at 10 %, behind a selected tile.
    QColor tint;
    bool selected = false;

    bool operator==(const DepartmentTile &) const = default;
};

class LabDepartmentSettingsState : public halvo::SettingsPanelState {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString labId READ labId WRITE setLabId NOTIFY labIdChanged FINAL)
    // The record given by the page; the selection starts from its departments.
    Q_PROPERTY(halvo::LabRecord lab READ labRecord WRITE setLab NOTIFY labChanged FINAL)
    Q_PROPERTY(bool isSearching READ isSearching NOTIFY searchChanged FINAL)
    Q_PROPERTY(QString searchText READ searchText WRITE setSearchText NOTIFY searchChanged FINAL)
    // DepartmentTile values of the filtered departments.
    Q_PROPERTY(QVariantList tiles READ tileList NOTIFY tilesChanged FINAL)
    Q_PROPERTY(bool showsEmpty READ showsEmpty NOTIFY tilesChanged FINAL)
    Q_PROPERTY(QString badgeText READ badgeText NOTIFY selectionChanged FINAL)
    Q_PROPERTY(bool allSelected READ allSelected NOTIFY selectionChanged FINAL)
    Q_PROPERTY(QString selectAllText READ selectAllText NOTIFY selectionChanged FINAL)
    Q_PROPERTY(halvo::AppIconData selectAllIcon READ selectAllIcon NOTIFY selectionChanged FINAL)
    Q_PROPERTY(bool hasChanges READ hasChanges NOTIFY selectionChanged FINAL)
    Q_PROPERTY(QString saveText READ saveText CONSTANT FINAL)

public:
    explicit LabDepartmentSettingsState(QObject *parent = nullptr);

    QString labId() const { return m_labId; }
    void setLabId(const QString &labId);
    LabRecord labRecord() const { return m_lab; }
    // The first record given starts the selection; later ones change nothing.
    void setLab(const LabRecord &lab);

    bool isSearching() const { return m_searching; }
    QString searchText() const { return m_search; }
    void setSearchText(const QString &text);
    // The departments whose title holds the search text, in the fixed order (any case, untrimmed).
    QList<ELabDepartment> filteredDepartments() const;
    QList<DepartmentTile> tiles() const;
    QVariantList tileList() const;
    bool showsEmpty() const { return filteredDepartments().isEmpty(); }

    // In the order chosen: the record's first, then the ones added.
    const QList<ELabDepartment> &selectedDepartments() const { return m_selected; }
    QString badgeText() const;
    bool allSelected() const;
    QString selectAllText() const;
    AppIconData selectAllIcon() const;
    // The chosen set differs from the record's (the order does not count).
    bool hasChanges() const;
    static QString saveText() { return saveChangesText(); }

    Q_INVOKABLE void startSearch();
    Q_INVOKABLE void closeSearch();
    Q_INVOKABLE void toggleDepartment(const QString &wire);
    void toggleDepartment(ELabDepartment department);
    Q_INVOKABLE void selectAll();
    Q_INVOKABLE void saveChanges();

    // The department's tile look.
    static AppIconData iconOf(ELabDepartment department);
    static QColor accentOf(ELabDepartment department);

signals:
    void labIdChanged();
    void labChanged();
    void searchChanged();
    void tilesChanged();
    void selectionChanged();

private:
    void changed();
    static QCoro::Task<> save(QPointer<LabDepartmentSettingsState> self);

    QString m_labId;
    LabRecord m_lab;
    bool m_started = false;
    QList<ELabDepartment> m_selected;
    bool m_searching = false;
    QString m_search;
};

} // namespace halvo
