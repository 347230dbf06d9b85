/*
 * Drives the bulk mapping page from the chosen department and file to the exported workbook or the
 * stored answer. Picking, exporting and uploading are static coroutines that reach the page
 * through a QPointer, since it may be destroyed while they wait; they test the pointer again after
 * a wait before using the page. Exports and uploads share the busy flag, set before the request
 * and cleared at the end, and its changes are passed on as changed(). The last answer is kept with
 * its action and open flags, and results() builds the display values from these on each read.
 */
#include "catalogue/bulkmappingscreenstate.h"

#include "backend/api/catalogapi.h"
#include "backend/capabilities/capabilityservice.h"
#include "platform/pluginregistry.h"
#include "shell/common/failuretext.h"
#include "shell/routing/pageaction.h"
#include "shell/theme/themecontroller.h"

#include <QDebug>
#include <QFileInfo>

namespace halvo {

namespace {

using Action = BulkMappingResults::Action;
using Export = BulkMappingScreenState::Export;

// The texts of one kind of export: what its row shows, how the proposed file name begins and how a
// failure message begins.
struct ExportSpec {
    Export kind;
    const char *title;
    const char *description;
    const char *icon;
    const char *prefix;
    const char *failure;
};

// The order must follow the Export enum, because specOf() uses the kind's number as the index. The
// rows are listed in this order too, so exportRow() can take a row's position as its index here.
constexpr ExportSpec kExports[] = {
    {Export::Template, "Export Empty Template", "Download an empty Excel template for bulk upload",
        "file-plus", "lab_test_template_", "Failed to export template: "},
    {Export::Filled, "Export Filled Data Only", "Export only records that already have mappings",
        "file-check", "lab_mappings_filled_", "Failed to export filled data: "},
    {Export::All, "Export All Data", "Export all records including empty mappings", "file-text",
        "lab_mappings_all_", "Failed to export all data: "},
};

const ExportSpec &specOf(Export kind)
{
    return kExports[int(kind)];
}

const char *const kFilePickerChannel = FileSaver::channel;

// The picker's answer: paths, or entries with "name" and "path" (a picker that gives no local
// path leaves it out); none when cancelled.
std::optional<BulkMappingScreenState::ChosenFile> chosenFile(const QVariant &value)
{
    // An invalid value converts to an empty list, so a missing answer ends here like an empty one.
    const QVariantList entries = value.toList();
    if (entries.isEmpty())
        return std::nullopt;
    const QVariant &first = entries.first();
    if (first.typeId() == QMetaType::QVariantMap) {
        const QVariantMap entry = first.toMap();
        const QString path = entry.value(QStringLiteral("path")).toString();
        QString name = entry.value(QStringLiteral("name")).toString();
        // The name falls back to the last part of the path: "/tmp/map.xlsx" without a name becomes
        // "map.xlsx". A name without a path is still accepted, and runUpload() then refuses it
        // with a message.
        if (name.isEmpty())
            name = QFileInfo(path).fileName();
        if (name.isEmpty())
            return std::nullopt;
        return BulkMappingScreenState::ChosenFile{name, path};
    }
    const QString path = first.toString();
    if (path.isEmpty())
        return std::nullopt;
    return BulkMappingScreenState::ChosenFile{QFileInfo(path).fileName(), path};
}

} // namespace

BulkMappingScreenState::BulkMappingScreenState(QObject *parent)
    : ViewState(MessageStyle::Floating, parent)
{
    // The export rows and the buttons follow busy.
    connect(this, &ViewState::busyChanged, this, &BulkMappingScreenState::changed);
    // The results carry colours of the current theme, so QML has to read them again when it
    // changes.
    connect(ThemeController::instance(), &ThemeController::changed, this, &BulkMappingScreenState::changed);
    // canImport depends on the capabilities held, so a change in them must refresh the button.
    if (ProviderContainer *container = ProviderContainer::instance())
        connect(container->read(capabilityAuthorizerProvider), &StateSignals::changed, this,
            &BulkMappingScreenState::changed);
}

void BulkMappingScreenState::setLabId(const QString &labId)
{
    if (labId == m_labId)
        return;
    m_labId = labId;
    emit inputsChanged();
}

void BulkMappingScreenState::setCompletion(QObject *completion)
{
    if (completion == m_completion)
        return;
    // Held through a QPointer, so the page does not own the action and reads null once it is
    // destroyed.
    m_completion = completion;
    emit inputsChanged();
}

void BulkMappingScreenState::setTab(int tab)
{
    // Clamped before the comparison: 5 selects tab 1, and nothing is emitted if that tab is
    // already shown.
    tab = std::clamp(tab, 0, 1);
    if (tab == m_tab)
        return;
    m_tab = tab;
    emit tabChanged();
}

QStringList BulkMappingScreenState::departmentLabels()
{
    // chooseDepartment() indexes the same allValues() list, so a label's position is the index to
    // pass there.
    QStringList labels;
    for (const ELabDepartment department : allValues<ELabDepartment>())
        labels.append(title(department));
    return labels;
}

QStringList BulkMappingScreenState::serviceTypeLabels()
{
    return {QStringLiteral("All"), QStringLiteral("Home Collection"), QStringLiteral("Lab Visit"),
        QStringLiteral("Home Visit with Equipment")};
}

QStringList BulkMappingScreenState::exportInstructions()
{
    return {QStringLiteral("Export empty template to get the Excel format for bulk upload"),
        QStringLiteral("Export existing mappings to download current data for reference or modification"),
        QStringLiteral("Choose \"Filled Data Only\" to export records with existing mappings"),
        QStringLiteral("Choose \"All Data\" to export all records including empty mappings"),
        QStringLiteral("Template includes all required fields for test mapping")};
}

QStringList BulkMappingScreenState::importInstructions()
{
    return {QStringLiteral("First, use \"Validate Only\" to check your file for errors"),
        QStringLiteral("Review validation results and fix any errors"),
        QStringLiteral("Once validation passes, use \"Import Data\" to apply changes"),
        QStringLiteral("For large files, validation may take a few seconds")};
}

QList<BulkMappingExportRow> BulkMappingScreenState::exportRows() const
{
    QList<BulkMappingExportRow> rows;
    // The two flags are the same for each row: without a department all are disabled, and during
    // an export or upload all are disabled and busy, whichever row was tapped.
    for (const ExportSpec &spec : kExports)
        rows.append({QString::fromLatin1(spec.title), QString::fromLatin1(spec.description),
            QString::fromLatin1(spec.icon), m_department.has_value() && !busy(), busy()});
    return rows;
}

QVariantList BulkMappingScreenState::exportRowList() const
{
    QVariantList list;
    for (const BulkMappingExportRow &row : exportRows())
        list.append(QVariant::fromValue(row));
    return list;
}

QString BulkMappingScreenState::fileTitle() const
{
    return m_file ? m_file->name : QStringLiteral("Select Excel file");
}

QString BulkMappingScreenState::fileSubtitle() const
{
    return m_file ? QStringLiteral("Tap to change file") : QStringLiteral("Supported formats: .xlsx, .xls");
}

bool BulkMappingScreenState::holdsUpdate() const
{
    // Without a provider container the capability counts as not held, which leaves importing
    // disabled.
    ProviderContainer *container = ProviderContainer::instance();
    return container
        && container->read(capabilityAuthorizerProvider)
               ->state()
               .hasCapability(QStringLiteral("FACILITY:UPDATE"));
}

bool BulkMappingScreenState::canValidate() const
{
    return !busy() && m_department.has_value() && m_file.has_value();
}

bool BulkMappingScreenState::canImport() const
{
    // This only drives the button; runUpload() tests the same conditions itself when it starts.
    return canValidate() && holdsUpdate();
}

QString BulkMappingScreenState::lastAction() const
{
    // m_action begins as Import, so the result has to be tested first or the page would report an
    // import before the first answer.
    if (!m_result)
        return {};
    return m_action == Action::Validate ? QStringLiteral("validate") : QStringLiteral("import");
}

BulkMappingSummary BulkMappingScreenState::results() const
{
    if (!m_result)
        return {};
    return BulkMappingResults::summary(
        *m_result, m_action, m_openSheets, ThemeController::instance()->colors());
}

QString BulkMappingScreenState::exportFileName(Export kind, ELabDepartment department)
{
    return QString::fromLatin1(specOf(kind).prefix) + wireString(department) + QStringLiteral(".xlsx");
}

QString BulkMappingScreenState::exportFailureText(Export kind)
{
    return QString::fromLatin1(specOf(kind).failure);
}

void BulkMappingScreenState::chooseDepartment(int index)
{
    const auto values = allValues<ELabDepartment>();
    std::optional<ELabDepartment> chosen;
    if (index >= 0 && std::size_t(index) < values.size())
        chosen = values.at(std::size_t(index));
    // Comparing the optionals covers none against none as well, so a repeated choice emits
    // nothing.
    if (chosen == m_department)
        return;
    // The file and the last result stay.
    m_department = chosen;
    emit changed();
}

void BulkMappingScreenState::pickFile()
{
    // A QCoro task starts at once and goes on when its handle is dropped, so the slot does not
    // wait for the dialog.
    runPick(QPointer<BulkMappingScreenState>(this));
}

void BulkMappingScreenState::clearFile()
{
    if (!m_file && !m_result)
        return;
    m_file.reset();
    m_result.reset();
    m_openSheets.clear();
    emit changed();
}

void BulkMappingScreenState::exportRow(int index)
{
    if (index < 0 || index >= int(std::size(kExports)))
        return;
    runExport(QPointer<BulkMappingScreenState>(this), kExports[index].kind);
}

void BulkMappingScreenState::validate()
{
    runUpload(QPointer<BulkMappingScreenState>(this), true);
}

void BulkMappingScreenState::importData()
{
    runUpload(QPointer<BulkMappingScreenState>(this), false);
}

void BulkMappingScreenState::toggleSheetErrors(int index)
{
    if (!m_result || index < 0 || index >= m_result->fields().results.size())
        return;
    // The flags grow only as far as needed. After an upload the list is empty; toggling index 2
    // first appends three closed flags and then opens the third. Sheets beyond the list count as
    // closed in summary().
    while (m_openSheets.size() <= index)
        m_openSheets.append(false);
    m_openSheets[index] = !m_openSheets[index];
    emit changed();
}

QCoro::Task<> BulkMappingScreenState::runPick(QPointer<BulkMappingScreenState> self)
{
    if (!self)
        co_return;
    const QVariantMap arguments{{QStringLiteral("type"), QStringLiteral("custom")},
        {QStringLiteral("allowedExtensions"), QStringList{QStringLiteral("xlsx"), QStringLiteral("xls")}},
        {QStringLiteral("allowMultiple"), false}};
    auto picking = PluginRegistry::call(
        QString::fromLatin1(kFilePickerChannel), QStringLiteral("pickFiles"), arguments);
    const ChannelReply reply = co_await std::move(picking);
    if (!self)
        co_return;
    // A failed call is reported, whereas a cancelled dialog passes this test, yields no file below
    // and leaves the earlier file and result in place.
    if (!reply.ok) {
        const QString why = reply.errorMessage.isEmpty() ? reply.errorCode : reply.errorMessage;
        qInfo().noquote() << "The file dialog failed:" << why;
        self->showMessage(QStringLiteral("Could not open the file dialog: ") + why, false);
        co_return;
    }
    std::optional<ChosenFile> file = chosenFile(reply.value);
    if (!file)
        co_return;
    self->m_file = std::move(file);
    // The stored result belongs to the earlier file, so it and its open flags go before changed()
    // makes QML read the new state.
    self->m_result.reset();
    self->m_openSheets.clear();
    emit self->changed();
}

QCoro::Task<FileSaveResult> BulkMappingScreenState::saveFileViaPicker(QByteArray bytes, QString fileName)
{
    auto saving
        = FileSaver::save({QStringLiteral("Save Excel file"), fileName, {QStringLiteral("xlsx")}}, bytes);
    co_return co_await std::move(saving);
}

FileSaveResult BulkMappingScreenState::writeBytes(const QString &path, const QByteArray &bytes)
{
    return FileSaver::write(path, bytes);
}

QCoro::Task<> BulkMappingScreenState::runExport(QPointer<BulkMappingScreenState> self, Export kind)
{
    // One operation at a time, and only for a chosen department.
    if (!self || self->busy() || !self->m_department)
        co_return;
    // Refers to the static table and not to the page, so it stays valid across the waits below.
    const ExportSpec &spec = specOf(kind);
    // The lab and department are copied because the page's choice may change during the request,
    // and the file name must match the data that was asked for.
    const QString labId = self->m_labId;
    const ELabDepartment department = *self->m_department;
    self->setBusy(true);
    QByteArray bytes;
    // The failure text is only stored in the handler; it is shown after the pointer test, as the
    // page may be gone when the exception arrives.
    std::optional<QString> thrown;
    try {
        CatalogApi api;
        QCoro::Task<QByteArray> call = kind == Export::Template
            ? api.exportEmptyTemplate(labId, wireString(department))
            : kind == Export::Filled ? api.exportFilledData(labId, wireString(department))
                                     : api.exportAllData(labId, wireString(department));
        bytes = co_await std::move(call);
    } catch (const std::exception &e) {
        thrown = FailureText::exception(e);
    }
    if (!self)
        co_return;
    if (thrown) {
        self->showMessage(QString::fromLatin1(spec.failure) + *thrown, false);
    } else if (bytes.isEmpty()) {
        // An empty answer ends here, before the save dialog, so no empty workbook is written.
        self->showMessage(QStringLiteral("Export failed or empty response"), false);
    } else {
        // Busy stays set while the save dialog is open, so no other export or upload can start in
        // the meantime.
        auto saving = saveFileViaPicker(bytes, exportFileName(kind, department));
        const FileSaveResult saved = co_await std::move(saving);
        if (!self)
            co_return;
        // An outcome that is neither Saved nor Failed shows no message; the page just stops being
        // busy.
        if (saved.outcome == FileSaveResult::Saved) {
            self->showMessage(QStringLiteral("Saved to: ") + saved.path, true);
        } else if (saved.outcome == FileSaveResult::Failed) {
            qInfo().noquote() << "The spreadsheet was not saved:" << saved.error;
            self->showMessage(QString::fromLatin1(spec.failure) + saved.error, false);
        }
    }
    self->setBusy(false);
}

QCoro::Task<> BulkMappingScreenState::runUpload(QPointer<BulkMappingScreenState> self, bool validateOnly)
{
    if (!self || self->busy() || !self->m_department || !self->m_file)
        co_return;
    // Tested here as well because QML can invoke importData() whatever state the button is in.
    if (!validateOnly && !self->holdsUpdate())
        co_return;
    // canValidate is true for a file that has a name but no local path, so the tap is answered
    // with a message. This comes before busy is set, so the early return has nothing to clear.
    if (self->m_file->path.isEmpty()) {
        self->showMessage(validateOnly ? QStringLiteral("Please select a file to validate")
                                       : QStringLiteral("Please select a file to import"),
            false);
        co_return;
    }
    const QString labId = self->m_labId;
    const QString department = wireString(*self->m_department);
    const QString path = self->m_file->path;
    self->setBusy(true);
    // Three endings are told apart by this optional: an answer with success and data is stored,
    // another answer shows the server's message, and no answer at all means an exception, whose
    // text is in thrown.
    std::optional<ApiResponse<ImportResult>> answer;
    QString thrown;
    try {
        CatalogApi api;
        auto call = api.importMappings(labId, department, path, validateOnly);
        answer = co_await std::move(call);
    } catch (const std::exception &e) {
        thrown = FailureText::exception(e);
    }
    if (!self)
        co_return;
    if (answer && answer->success && answer->data) {
        self->m_result = std::move(answer->data);
        // Stored together with the answer, since the success count and the third tile are chosen
        // by it.
        self->m_action = validateOnly ? Action::Validate : Action::Import;
        // The flags go by sheet position in the previous answer and would open the wrong sheets in
        // this one.
        self->m_openSheets.clear();
        self->showMessage(validateOnly ? QStringLiteral("Validation completed")
                                       : QStringLiteral("Import completed successfully"),
            true);
        // A validation runs no completion action. After an import it runs while the page is still
        // busy.
        if (!validateOnly)
            PageAction::run(self->m_completion);
    } else if (answer) {
        self->showMessage(answer->message, false);
    } else {
        self->showMessage(
            (validateOnly ? QStringLiteral("Validation failed: ") : QStringLiteral("Import failed: "))
                + thrown,
            false);
    }
    // Storing the result emits nothing itself: clearing busy leads through busyChanged() to
    // changed(), which makes QML read the new result. The pointer is tested again because the
    // completion action runs other code that could destroy the page.
    if (self)
        self->setBusy(false);
}

} // namespace halvo
