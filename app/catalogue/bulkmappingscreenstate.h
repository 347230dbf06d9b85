#pragma once

// The bulk mapping page of a lab's tests: per department, an export of an empty template, of the
// mapped tests or of all tests saved where the user chooses; a filled workbook picked and sent
// for the server to check ("Validate Only") or apply ("Import Data"); the last answer's totals,
// rate and sheets. One operation at a time; an import also needs "FACILITY:UPDATE". After each
// successful import the completion action the page was given runs (the list below reloads).

#include "catalogue/bulkmappingresults.h"
#include "domain/enums.h"
#include "domain/importresult.h"
#include "shell/common/filesaver.h"
#include "shell/common/viewstate.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace halvo {

// One export row of the export tab.
struct BulkMappingExportRow {
    Q_GADGET
    QML_VALUE_TYPE(bulkMappingExportRow)
    Q_PROPERTY(QString title MEMBER title FINAL)
    Q_PROPERTY(QString description MEMBER description FINAL)
    Q_PROPERTY(QString icon MEMBER icon FINAL)
    // Reacts to a tap: a department is chosen and no operation runs.
    Q_PROPERTY(bool enabled MEMBER enabled FINAL)
    Q_PROPERTY(bool busy MEMBER busy FINAL)

public:
    QString title;
    QString description;
    QString icon;
    bool enabled = false;
    bool busy = false;
};

class BulkMappingScreenState : public halvo::ViewState {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString labId READ labId WRITE setLabId NOTIFY inputsChanged FINAL)
    // The action run after each successful import (a PageAction handle; may be null).
    Q_PROPERTY(QObject *completion READ completion WRITE setCompletion NOTIFY inputsChanged FINAL)
    Q_PROPERTY(int tab READ tab WRITE setTab NOTIFY tabChanged FINAL)

    Q_PROPERTY(QStringList departmentLabels READ departmentLabels CONSTANT FINAL)
    Q_PROPERTY(int departmentIndex READ departmentIndex NOTIFY changed FINAL)
    Q_PROPERTY(QStringList serviceTypeLabels READ serviceTypeLabels CONSTANT FINAL)
    Q_PROPERTY(QStringList exportInstructions READ exportInstructions CONSTANT FINAL)
    Q_PROPERTY(QStringList importInstructions READ importInstructions CONSTANT FINAL)

    Q_PROPERTY(QVariantList exportRows READ exportRowList NOTIFY changed FINAL)
    Q_PROPERTY(bool hasFile READ hasFile NOTIFY changed FINAL)
    Q_PROPERTY(QString fileName READ fileName NOTIFY changed FINAL)
    Q_PROPERTY(QString fileTitle READ fileTitle NOTIFY changed FINAL)
    Q_PROPERTY(QString fileSubtitle READ fileSubtitle NOTIFY changed FINAL)
    Q_PROPERTY(bool canValidate READ canValidate NOTIFY changed FINAL)
    Q_PROPERTY(bool canImport READ canImport NOTIFY changed FINAL)
    Q_PROPERTY(bool hasResult READ hasResult NOTIFY changed FINAL)
    Q_PROPERTY(QString lastAction READ lastAction NOTIFY changed FINAL)
    Q_PROPERTY(halvo::BulkMappingSummary results READ results NOTIFY changed FINAL)

public:
    enum class Export { Template, Filled, All };

    struct ChosenFile {
        QString name;
        QString path; // empty: the picker gave no local path
    };

    explicit BulkMappingScreenState(QObject *parent = nullptr);

    QString labId() const { return m_labId; }
    void setLabId(const QString &labId);
    QObject *completion() const { return m_completion; }
    void setCompletion(QObject *completion);
    int tab() const { return m_tab; }
    void setTab(int tab);

    static QStringList departmentLabels();
    int departmentIndex() const { return m_department ? int(*m_department) : -1; }
    std::optional<ELabDepartment> department() const { return m_department; }
    static QStringList serviceTypeLabels();
    static QStringList exportInstructions();
    static QStringList importInstructions();

    QList<BulkMappingExportRow> exportRows() const;
    QVariantList exportRowList() const;
    bool hasFile() const { return m_file.has_value(); }
    const std::optional<ChosenFile> &file() const { return m_file; }
    QString fileName() const { return m_file ? m_file->name : QString(); }
    QString fileTitle() const;
    QString fileSubtitle() const;
    bool canValidate() const;
    // Also needs "FACILITY:UPDATE": an import creates and updates mappings.
    bool canImport() const;
    bool hasResult() const { return m_result.has_value(); }
    const std::optional<ImportResult> &result() const { return m_result; }
    // "validate" or "import"; empty before the first answer.
    QString lastAction() const;
    BulkMappingSummary results() const;

    // "lab_test_template_", "lab_mappings_filled_" or "lab_mappings_all_", the wire name, ".xlsx".
    static QString exportFileName(Export kind, ELabDepartment department);
    static QString exportFailureText(Export kind);

    // The six departments in order; -1 or another number chooses none.
    Q_INVOKABLE void chooseDepartment(int index);
    // The file open dialog for one "xlsx" or "xls" file; a choice forgets the last result.
    Q_INVOKABLE void pickFile();
    // Forgets the file and the last result.
    Q_INVOKABLE void clearFile();
    Q_INVOKABLE void exportRow(int index);
    Q_INVOKABLE void validate();
    Q_INVOKABLE void importData();
    // Shows or hides a sheet's error list.
    Q_INVOKABLE void toggleSheetErrors(int index);

    // The operations, awaitable; each does nothing while another runs or when it cannot start.
    static QCoro::Task<> runExport(QPointer<BulkMappingScreenState> self, Export kind);
    static QCoro::Task<> runUpload(QPointer<BulkMappingScreenState> self, bool validateOnly);
    static QCoro::Task<> runPick(QPointer<BulkMappingScreenState> self);

    // The save dialog ("Save Excel file", the proposed name, "xlsx"), then the bytes written.
    static QCoro::Task<FileSaveResult> saveFileViaPicker(QByteArray bytes, QString fileName);
    // Writes the bytes to the path whole, creating or replacing the file.
    static FileSaveResult writeBytes(const QString &path, const QByteArray &bytes);

signals:
    void inputsChanged();
    void tabChanged();
    void changed();

private:
    bool holdsUpdate() const;
    using ViewState::showMessage;
    // A floating message: green for success, the error colour for a failure.
    void showMessage(const QString &text, bool success) { showMessage(text, kindOf(success)); }

    QString m_labId;
    QPointer<QObject> m_completion;
    int m_tab = 0;
    std::optional<ELabDepartment> m_department;
    std::optional<ChosenFile> m_file;
    std::optional<ImportResult> m_result;
    BulkMappingResults::Action m_action = BulkMappingResults::Action::Import;
    QList<bool> m_openSheets;
};

} // namespace halvo
