/*
 * Gathers a PDF, the tests it covers and optional remarks for an order and posts them to the
 * order's "report" operation. _pickAndUpload() gets a path from the file selector, uploads the
 * file at once and keeps the server's record of it in m_file, while the toggle methods maintain
 * the chosen ids in m_ready. _submit() then sends that record and the ids, not the file's bytes.
 * The sheet may close or be destroyed during a wait, so the upload checks for both before it
 * writes anything back.
 */
#include "orders/sheets/generatereportbottomsheetstate.h"

#include "orders/sheets/ordersheets.h"

#include "backend/api/fileapi.h"
#include "backend/api/laborderapi.h"
#include "platform/pluginregistry.h"

#include <QFile>
#include <QMimeDatabase>

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace halvo {

GenerateReportBottomSheetState::GenerateReportBottomSheetState(QObject *parent)
    : OrderSheetState(parent)
{
    // The three signals are joined into stateChanged, since results such as hint() depend on more
    // than one of them.
    connect(this, &GenerateReportBottomSheetState::busyChanged, this,
        &GenerateReportBottomSheetState::stateChanged);
    connect(this, &GenerateReportBottomSheetState::uploadChanged, this,
        &GenerateReportBottomSheetState::stateChanged);
    connect(this, &GenerateReportBottomSheetState::selectionChanged, this,
        &GenerateReportBottomSheetState::stateChanged);
}

void GenerateReportBottomSheetState::setOrder(const OrderRecord &order)
{
    if (order == m_order)
        return;
    m_order = order;
    emit orderChanged();
    // The test rows and the total come from the order, so they change with it even though m_ready
    // stays the same.
    emit selectionChanged();
}

QString GenerateReportBottomSheetState::uploadLook() const
{
    // The order of the checks decides: a running upload hides everything else, and a failure shows
    // only while there is no file.
    if (m_uploading)
        return QStringLiteral("uploading");
    if (m_file)
        return QStringLiteral("uploaded");
    return m_uploadError ? QStringLiteral("failed") : QStringLiteral("idle");
}

QList<LabOrderLineItem> GenerateReportBottomSheetState::_lineItems() const
{
    QList<LabOrderLineItem> items;
    if (!m_order.isEmpty())
        for (const LabOrderLineItem &item : (*m_order.item())->items)
            items.append(item);
    return items;
}

QVariantList GenerateReportBottomSheetState::testList() const
{
    QVariantList list;
    for (const LabOrderLineItem &item : _lineItems())
        list.append(QVariantMap{{QStringLiteral("labTestId"), item->labTestId},
            {QStringLiteral("testName"), item->testName},
            {QStringLiteral("selected"), m_ready.contains(item->labTestId)}});
    return list;
}

void GenerateReportBottomSheetState::toggleTest(const QString &labTestId)
{
    // removeOne() tells whether the id was present, so one call both tests and removes. New ids go
    // to the end, and the payload lists them in that order.
    if (!m_ready.removeOne(labTestId))
        m_ready.append(labTestId);
    emit selectionChanged();
}

void GenerateReportBottomSheetState::toggleAll()
{
    const QList<LabOrderLineItem> items = _lineItems();
    // With 2 of 3 tests chosen the missing id is appended; with 3 of 3 the choice is cleared.
    if (m_ready.size() == items.size()) {
        m_ready.clear();
    } else {
        for (const LabOrderLineItem &item : items)
            if (!m_ready.contains(item->labTestId))
                m_ready.append(item->labTestId);
    }
    emit selectionChanged();
}

QString GenerateReportBottomSheetState::toggleText() const
{
    // Uses the same comparison as toggleAll(), so the label names what the next call does.
    return m_ready.size() == _lineItems().size() ? QStringLiteral("Clear all") : QStringLiteral("Select all");
}

QString GenerateReportBottomSheetState::countText() const
{
    if (m_ready.isEmpty())
        return {};
    const qsizetype total = _lineItems().size();
    // The plural follows the total, not the number chosen: "1 of 3 tests selected", but "1 of 1
    // test selected".
    return QStringLiteral("%1 of %2 test%3 selected")
        .arg(m_ready.size())
        .arg(total)
        .arg(total >= 2 ? QStringLiteral("s") : QString());
}

QString GenerateReportBottomSheetState::submitText() const
{
    return busy() ? QStringLiteral("Generating…") : QStringLiteral("Generate Report");
}

QString GenerateReportBottomSheetState::hint() const
{
    if (_canSubmit())
        return {};
    // When both are missing the text asks for the file; the tests are mentioned once it is there.
    return m_file ? QStringLiteral("Please select at least one test")
                  : QStringLiteral("Please upload the report file first");
}

void GenerateReportBottomSheetState::setRemarks(const QString &text)
{
    if (text == m_remarks)
        return;
    m_remarks = text;
    emit remarksChanged();
}

std::optional<QString> GenerateReportBottomSheetState::remarks() const
{
    const QString text = m_remarks.trimmed();
    return text.isEmpty() ? std::nullopt : std::optional<QString>(text);
}

// Reads the whole file into memory. A file that cannot be opened throws, which _pickAndUpload()
// catches and reports as a failed upload.
MultipartForm GenerateReportBottomSheetState::uploadForm(const QString &path, const QString &orderId)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error(file.errorString().toStdString());
    const QByteArray bytes = file.readAll();
    const QString name = path.section(u'/', -1);
    MultipartForm form;
    form.addFile(
        QStringLiteral("file"), name, bytes, QMimeDatabase().mimeTypeForFile(path).name().toLatin1());
    form.addField(QStringLiteral("uploadType"), QStringLiteral("LAB_REPORT"));
    form.addField(QStringLiteral("entity"), QStringLiteral("LAB_ORDER"));
    form.addField(QStringLiteral("entityId"), orderId);
    return form;
}

JsonObject GenerateReportBottomSheetState::_buildPayload() const
{
    Json payload = Json::object();
    // Without a file the key is still present, with a JSON null.
    payload["file"] = m_file ? m_file->toJson() : Json();
    Json ids = Json::array();
    for (const QString &id : m_ready)
        ids.push_back(id.toStdString());
    payload["readyTestIds"] = ids;
    return JsonObject(std::move(payload));
}

QCoro::Task<> GenerateReportBottomSheetState::_pickAndUpload()
{
    if (m_uploading || closed() || m_order.isEmpty())
        co_return;
    QPointer<GenerateReportBottomSheetState> self(this);
    // Copied before the first wait, so the file is filed under the order the pick began with, even
    // if setOrder() is called meanwhile.
    const QString orderId = (*m_order.item())->id;
    const QVariantMap arguments{{QStringLiteral("type"), QStringLiteral("custom")},
        {QStringLiteral("allowedExtensions"), QStringList{QStringLiteral("pdf")}},
        {QStringLiteral("allowMultiple"), false}, {QStringLiteral("withData"), false}};
    auto picking = PluginRegistry::call(
        QString::fromLatin1(kFileSelectorChannel), QStringLiteral("pickFiles"), arguments);
    const ChannelReply reply = co_await std::move(picking);
    if (!self || self->closed())
        co_return;
    if (!reply.ok) {
        self->showMessage(
            QStringLiteral("Error: ") + (reply.errorMessage.isEmpty() ? reply.errorCode : reply.errorMessage),
            MessageKind::Error);
        co_return;
    }
    const QStringList paths = reply.value.toStringList();
    // No path means nothing was picked; an earlier file or error stays as it was.
    if (paths.isEmpty() || paths.first().isEmpty())
        co_return;
    // A second pick waits for this one; the file it replaces is dropped now.
    if (self->m_uploading)
        co_return;
    self->m_file.reset();
    self->m_fileName.reset();
    self->m_uploadError.reset();
    self->setUploading(true);
    std::optional<ApiResponse<File>> answer;
    QString exception;
    try {
        MultipartForm form = uploadForm(paths.first(), orderId);
        FileApi api;
        auto call = api.upload(std::move(form));
        answer = co_await std::move(call);
    } catch (const std::exception &e) {
        exception = QString::fromUtf8(e.what());
    }
    // Checked again because the upload was a second wait. When the sheet is gone or closed, the
    // outcome is dropped.
    if (!self || self->closed())
        co_return;
    // There are three outcomes: a success that carries a file, an answer without one or without
    // success, which shows the server's message if it has any, and an exception, whose text is
    // shown.
    if (answer && answer->success && answer->data) {
        self->m_file = answer->data;
        self->m_fileName = (*answer->data)->name;
    } else if (answer) {
        self->m_uploadError = answer->message.isEmpty() ? QStringLiteral("Upload failed") : answer->message;
    } else {
        self->m_uploadError = QStringLiteral("Upload failed: ") + exception;
    }
    // Comes last, so that uploadChanged goes out with the file or the error already in place.
    self->setUploading(false);
}

QCoro::Task<> GenerateReportBottomSheetState::pickAndUploadFile()
{
    return _pickAndUpload();
}

QCoro::Task<> GenerateReportBottomSheetState::_submit()
{
    if (!_canSubmit() || busy() || closed())
        co_return;
    // The order, remarks and payload are captured by value, so toggling a test during the post
    // does not alter what is sent.
    auto posting = post([order = m_order, remarks = remarks(), payload = _buildPayload()] {
        return OrderSheets::post(order, QStringLiteral("report"), remarks, payload);
    });
    co_await std::move(posting);
}

QCoro::Task<> GenerateReportBottomSheetState::send()
{
    return _submit();
}

// Emits without comparing, because the signal also announces the file, name and error that the
// caller changed just before.
void GenerateReportBottomSheetState::setUploading(bool uploading)
{
    m_uploading = uploading;
    emit uploadChanged();
}

} // namespace halvo
