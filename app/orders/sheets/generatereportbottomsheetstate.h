#pragma once

// The sheet that attaches a report to an order: one PDF picked through the file selector and
// uploaded, the order's tests it covers and optional remarks, sent to the order's "report"
// operation. The order of the answer goes out through `succeeded`; the view closes itself on it
// and on `closeRequested`. Answers that arrive after `close()` are dropped.

#include "backend/multipartform.h"
#include "domain/files.h"
#include "domain/jsonvalues.h"
#include "orders/orderrecord.h"
#include "orders/sheets/ordersheetstate.h"

#include <QCoro/QCoroTask>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace halvo {

class GenerateReportBottomSheetState : public halvo::OrderSheetState {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(halvo::OrderRecord order READ order WRITE setOrder NOTIFY orderChanged FINAL)
    Q_PROPERTY(QString title READ title CONSTANT FINAL)
    Q_PROPERTY(QString subtitle READ subtitle CONSTANT FINAL)
    // "idle", "failed", "uploading" or "uploaded".
    Q_PROPERTY(QString uploadLook READ uploadLook NOTIFY uploadChanged FINAL)
    Q_PROPERTY(QString uploadError READ uploadError NOTIFY uploadChanged FINAL)
    Q_PROPERTY(QString fileName READ fileName NOTIFY uploadChanged FINAL)
    Q_PROPERTY(bool uploading READ uploading NOTIFY uploadChanged FINAL)
    // {labTestId, testName, selected} per line item of the order.
    Q_PROPERTY(QVariantList tests READ testList NOTIFY selectionChanged FINAL)
    Q_PROPERTY(bool hasTests READ hasTests NOTIFY selectionChanged FINAL)
    Q_PROPERTY(QString toggleText READ toggleText NOTIFY selectionChanged FINAL)
    // Empty while nothing is selected.
    Q_PROPERTY(QString countText READ countText NOTIFY selectionChanged FINAL)
    Q_PROPERTY(bool canSubmit READ canSubmit NOTIFY stateChanged FINAL)
    Q_PROPERTY(bool submitEnabled READ submitEnabled NOTIFY stateChanged FINAL)
    Q_PROPERTY(QString submitText READ submitText NOTIFY stateChanged FINAL)
    // Empty while the form can be sent.
    Q_PROPERTY(QString hint READ hint NOTIFY stateChanged FINAL)
    Q_PROPERTY(QString remarks READ remarksText WRITE setRemarks NOTIFY remarksChanged FINAL)

public:
    // The channel of the file selector plugin.
    static constexpr const char *kFileSelectorChannel = "halvo/file_selector";

    explicit GenerateReportBottomSheetState(QObject *parent = nullptr);

    OrderRecord order() const { return m_order; }
    void setOrder(const OrderRecord &order);

    static QString title() { return QStringLiteral("Generate Report"); }
    static QString subtitle() { return QStringLiteral("Upload report and select which tests are ready."); }

    QString uploadLook() const;
    QString uploadError() const { return m_uploadError.value_or(QString()); }
    QString fileName() const { return m_fileName.value_or(QString()); }
    bool uploading() const { return m_uploading; }
    std::optional<File> uploadedFile() const { return m_file; }

    QVariantList testList() const;
    bool hasTests() const { return !_lineItems().isEmpty(); }
    QStringList readyTestIds() const { return m_ready; }
    Q_INVOKABLE void toggleTest(const QString &labTestId);
    // "Clear all" empties the selection, "Select all" adds every line item in item order.
    Q_INVOKABLE void toggleAll();
    QString toggleText() const;
    QString countText() const;

    bool canSubmit() const { return _canSubmit(); }
    bool submitEnabled() const { return _canSubmit() && !busy(); }
    QString submitText() const;
    QString hint() const;

    QString remarksText() const { return m_remarks; }
    void setRemarks(const QString &text);
    std::optional<QString> remarks() const;

    // The upload form of a picked file: "file" (under the last segment of the path), then the
    // text fields "uploadType", "entity" and "entityId". Throws when the file cannot be read.
    static MultipartForm uploadForm(const QString &path, const QString &orderId);

    Q_INVOKABLE void pickAndUpload() { _pickAndUpload(); }
    QCoro::Task<> pickAndUploadFile();
    Q_INVOKABLE void submit() { _submit(); }
    QCoro::Task<> send();

signals:
    void orderChanged();
    void uploadChanged();
    void selectionChanged();
    void stateChanged();
    void remarksChanged();

private:
    void setUploading(bool uploading);

    OrderRecord m_order;
    QString m_remarks;
    std::optional<File> m_file;
    std::optional<QString> m_fileName;
    std::optional<QString> m_uploadError;
    bool m_uploading = false;
    QStringList m_ready;

    JsonObject _buildPayload() const;
    bool _canSubmit() const { return m_file.has_value() && !m_ready.isEmpty(); }
    QList<LabOrderLineItem> _lineItems() const;
    QCoro::Task<> _pickAndUpload();
    QCoro::Task<> _submit();
};

} // namespace halvo
