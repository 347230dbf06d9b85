#pragma once

// One settlement in full ("/labs/:labId/settlements/:settlementId"): header, breakdown, payment
// details, orders, documents, GST and metadata, loaded on the screen's own client. The invoice and
// the report open in the file viewer once sent; the payment link opens in the browser when it is
// a web address. A settlement the lab owes that is pending or failed takes the lab's payment
// through the payment dialog, whose request runs on a client of its own.

#include "domain/settlement.h"
#include "sales/settlementdetailsections.h"
#include "sales/settlementkit.h"
#include "shell/common/figures/reporttokens.h"
#include "shell/common/screenstate.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>

namespace halvo {

class SettlementApi;

class LabSettlementDetailScreenState : public halvo::ScreenState {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString settlementId READ settlementId WRITE setSettlementId NOTIFY settlementIdChanged FINAL)
    Q_PROPERTY(bool refreshing READ refreshing NOTIFY statusChanged FINAL)
    Q_PROPERTY(halvo::ReportTokens tokens READ tokens NOTIFY contentChanged FINAL)

    Q_PROPERTY(bool desktop READ desktop NOTIFY layoutChanged FINAL)
    Q_PROPERTY(int sideMargin READ sideMargin NOTIFY layoutChanged FINAL)
    // The width the breakdown card offers its content.
    Q_PROPERTY(
        double breakdownWidth READ breakdownWidth WRITE setBreakdownWidth NOTIFY breakdownChanged FINAL)
    Q_PROPERTY(bool wideBreakdown READ wideBreakdown NOTIFY layoutChanged FINAL)
    // Lists of SettlementFigureBox values, one list per row.
    Q_PROPERTY(QVariantList breakdownRows READ breakdownRowList NOTIFY breakdownChanged FINAL)
    Q_PROPERTY(QVariantList mobileBreakdownRows READ mobileBreakdownList NOTIFY contentChanged FINAL)

    Q_PROPERTY(QString barTitle READ barTitle NOTIFY contentChanged FINAL)
    Q_PROPERTY(QString reference READ reference NOTIFY contentChanged FINAL)
    Q_PROPERTY(QString labName READ labName NOTIFY contentChanged FINAL)
    Q_PROPERTY(QString period READ period NOTIFY contentChanged FINAL)
    Q_PROPERTY(QString statusLabel READ statusLabel NOTIFY contentChanged FINAL)
    Q_PROPERTY(QColor statusColor READ statusColor NOTIFY contentChanged FINAL)
    Q_PROPERTY(QString directionLabel READ directionLabel NOTIFY contentChanged FINAL)
    Q_PROPERTY(QColor directionColor READ directionColor NOTIFY contentChanged FINAL)

    Q_PROPERTY(bool paymentShown READ paymentShown NOTIFY contentChanged FINAL)
    Q_PROPERTY(bool canRecordPayment READ canRecordPayment NOTIFY contentChanged FINAL)
    Q_PROPERTY(QString paymentTitle READ paymentTitle NOTIFY contentChanged FINAL)
    Q_PROPERTY(QString paymentSubtitle READ paymentSubtitle NOTIFY contentChanged FINAL)
    Q_PROPERTY(bool hasPaymentLink READ hasPaymentLink NOTIFY contentChanged FINAL)
    Q_PROPERTY(bool hasBankTransfer READ hasBankTransfer NOTIFY contentChanged FINAL)
    Q_PROPERTY(QVariantList bankRows READ bankRowList NOTIFY contentChanged FINAL)
    Q_PROPERTY(QVariantList upiRows READ upiRowList NOTIFY contentChanged FINAL)

    Q_PROPERTY(QString ordersTitle READ ordersTitle NOTIFY contentChanged FINAL)
    Q_PROPERTY(QString ordersSubtitle READ ordersSubtitle NOTIFY contentChanged FINAL)
    Q_PROPERTY(QVariantList orderRows READ orderRowList NOTIFY contentChanged FINAL)
    Q_PROPERTY(QVariantList documentTiles READ documentTileList NOTIFY contentChanged FINAL)
    Q_PROPERTY(QVariantList gstRows READ gstRowList NOTIFY contentChanged FINAL)
    Q_PROPERTY(QVariantList metadataRows READ metadataRowList NOTIFY contentChanged FINAL)

    Q_PROPERTY(bool paymentDialogOpen READ paymentDialogOpen NOTIFY paymentDialogChanged FINAL)
    Q_PROPERTY(QString paymentPrompt READ paymentPrompt NOTIFY paymentDialogChanged FINAL)
    Q_PROPERTY(QString transactionError READ transactionError NOTIFY paymentDialogChanged FINAL)

    Q_PROPERTY(bool canGoBack READ canGoBack NOTIFY navigationChanged FINAL)

public:
    static constexpr const char *kLoadFailed = "Failed to load settlement";
    static constexpr const char *kNoData = "No settlement data";
    static constexpr const char *kLinkFailed = "Could not open payment link";
    static constexpr const char *kPaid = "Payment updated successfully";
    static constexpr const char *kPaymentFailed = "Failed to update payment: ";
    static constexpr const char *kFileViewer = "FileViewer";

    explicit LabSettlementDetailScreenState(QObject *parent = nullptr);
    ~LabSettlementDetailScreenState() override;

    QString settlementId() const { return m_settlementId; }
    void setSettlementId(const QString &id);
    bool refreshing() const { return m_refreshing; }
    // The spinner, the failure or "No settlement data" (both with a retry), or the settlement.
    ContentArea settledArea() const override;
    const std::optional<SettlementResponse> &settlement() const { return m_settlement; }
    static ReportTokens tokens() { return ReportTokens::current(); }

    bool desktop() const { return mediaWidth() > 900; }
    int sideMargin() const;
    double breakdownWidth() const { return m_breakdownWidth; }
    void setBreakdownWidth(double width);
    // The boxes on a media wider than 600; else the rows of the narrow breakdown.
    bool wideBreakdown() const { return mediaWidth() > 600; }
    QList<QList<SettlementFigureBox>> breakdownRows() const;
    QVariantList breakdownRowList() const;
    QList<SettlementInfoRow> mobileBreakdownRows() const;
    QVariantList mobileBreakdownList() const;

    QString barTitle() const;
    QString reference() const;
    QString labName() const;
    QString period() const;
    QString statusLabel() const;
    QColor statusColor() const;
    QString directionLabel() const;
    QColor directionColor() const;

    settlements::PaymentSection paymentSection() const;
    bool paymentShown() const { return paymentSection().shown; }
    bool canRecordPayment() const { return paymentSection().canRecord; }
    QString paymentTitle() const { return paymentSection().title; }
    QString paymentSubtitle() const { return paymentSection().subtitle; }
    bool hasPaymentLink() const { return !paymentSection().link.isEmpty(); }
    bool hasBankTransfer() const { return paymentSection().hasBank; }
    QVariantList bankRowList() const;
    QString upiId() const { return paymentSection().upiId; }
    QVariantList upiRowList() const { return settlements::variantList(paymentSection().upiRows); }

    QString ordersTitle() const;
    QString ordersSubtitle() const;
    QList<SettlementOrderRow> orderRows() const;
    QVariantList orderRowList() const;
    QList<SettlementDocTile> documentTiles() const;
    QVariantList documentTileList() const;
    QList<SettlementInfoRow> gstRows() const;
    QVariantList gstRowList() const;
    QList<SettlementInfoRow> metadataRows() const;
    QVariantList metadataRowList() const;

    bool paymentDialogOpen() const { return m_dialogOpen; }
    QString paymentPrompt() const;
    QString transactionError() const { return m_transactionError; }
    // The transaction field's message, checked on the trimmed text; none when it is valid.
    static std::optional<QString> checkTransaction(const QString &text);

    bool canGoBack() const;

    // Loads the settlement: the spinner unless a refresh runs. Also "Retry".
    Q_INVOKABLE void fetchContent();
    // Loads again with the content kept under the overlay.
    Q_INVOKABLE void refresh();
    void reload() override { _refresh(); }
    Q_INVOKABLE void handleBackNavigation();
    // The payment link, when it is a web address, in the browser; else "Could not open payment link".
    Q_INVOKABLE void openPaymentLink();
    // Opens the payment dialog for a settlement that can take a payment record.
    Q_INVOKABLE void showPaymentDialog();
    // "Cancel": closes the dialog unless a payment is being sent.
    Q_INVOKABLE void closePaymentDialog();
    // "Submit": checks the field, then records the payment with the trimmed text.
    Q_INVOKABLE void send(const QString &transactionText);
    // A document tile: the file viewer with that file, when the document can be opened.
    Q_INVOKABLE void openDocument(int index);

signals:
    void settlementIdChanged();
    void contentChanged();
    void layoutChanged();
    void breakdownChanged();
    void paymentDialogChanged();
    void navigationChanged();

private:
    void firstLoad() override { _load(); }
    static QCoro::Task<> fetch(QPointer<LabSettlementDetailScreenState> self,
        std::shared_ptr<SettlementApi> api, quint64 generation, QString settlementId);
    static QCoro::Task<> pay(
        QPointer<LabSettlementDetailScreenState> self, QString settlementId, QString transactionId);
    static QCoro::Task<> openLink(QPointer<LabSettlementDetailScreenState> self, QString link);
    static QCoro::Task<> viewDocument(QPointer<LabSettlementDetailScreenState> self, QVariantMap file);
    // What a section shows of the settlement on screen; `empty` without one.
    template <typename T> T section(T (settlements::DetailSections::*part)() const, T empty = T()) const
    {
        if (!m_settlement)
            return empty;
        const ReportTokens t = tokens();
        return (settlements::DetailSections(*m_settlement, t).*part)();
    }

    QString m_settlementId;
    std::shared_ptr<SettlementApi> m_api;
    std::optional<SettlementResponse> m_settlement;
    bool m_refreshing = false;
    double m_breakdownWidth = 0;
    bool m_dialogOpen = false;
    QString m_transactionError;
    bool m_viewingDocument = false;

    void _handleBackNavigation();
    void _load();
    void _openPaymentLink();
    void _refresh();
    void _showPaymentDialog();
    void _submit(const QString &transactionText);
};

} // namespace halvo
