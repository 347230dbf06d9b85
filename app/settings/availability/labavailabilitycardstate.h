#pragma once

// The lab's availability card: loads the lab's operational status when first shown, shows its
// title, when a temporarily unavailable lab is available again and why, and sends what the
// "Update Operational Status" dialog asks for. It keeps one lab client for its life.

#include "backend/api/labapi.h"
#include "domain/labavailability.h"
#include "shell/common/screenstate.h"
#include "shell/feedback/toast.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <optional>

class LabAvailabilityTest;

namespace halvo {

struct SemanticColors;
class LabAvailabilityUpdateDialogState;

class LabAvailabilityCardState : public halvo::ScreenState {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString labId READ labId WRITE setLabId NOTIFY labIdChanged FINAL)
    Q_PROPERTY(QString statusTitle READ statusTitleText NOTIFY changed FINAL)
    // Semantic colour names ("success", "error", "warning") of the title and the strip.
    Q_PROPERTY(QString titleTone READ titleTone NOTIFY changed FINAL)
    Q_PROPERTY(QString stripTone READ stripTone NOTIFY changed FINAL)
    // "Available again 5m", or empty when the line is not shown.
    Q_PROPERTY(QString availableAgainText READ availableAgainText NOTIFY changed FINAL)
    Q_PROPERTY(QString reasonText READ reasonText NOTIFY changed FINAL)

public:
    explicit LabAvailabilityCardState(QObject *parent = nullptr);
    ~LabAvailabilityCardState() override;

    QString labId() const { return m_labId; }
    void setLabId(const QString &labId);
    void setClock(std::function<QDateTime()> clock) { m_clock = std::move(clock); }
    // Called after every successful update.
    void setOnUpdated(std::function<void()> onUpdated) { m_onUpdated = std::move(onUpdated); }

    // Loading, the failure with "Retry", the status, or the view of no data.
    ContentArea settledArea() const override;
    const std::optional<LabAvailabilityResponse> &availability() const { return m_availability; }
    QString statusTitleText() const;
    QString titleTone() const;
    QString stripTone() const;
    QString availableAgainText() const;
    QString reasonText() const;

    static QString statusTitle(EOperationalStatus status);
    // The time until `until` from `now`: "5m" under an hour, "3h" under a day, else "Mar 5".
    static QString formatShortDateTime(const DateTime &until, const QDateTime &now);
    // The semantic colours of the light or the dark theme.
    static const SemanticColors &colorsOf(bool dark);
    // The card's and the dialog's plain snack bar: floating, radius 12, success or error colour.
    static Toast plainToast(const QString &text, bool success);

    // "Retry".
    void reload() override { _fetchAvailability(); }
    Q_INVOKABLE void showUpdateDialog() { _showUpdateDialog(); }

signals:
    void labIdChanged();
    void changed();
    // A successful update (the host's callback).
    void updated();
    void loaded();

private:
    friend class ::LabAvailabilityTest;

    void firstLoad() override { _fetchAvailability(); }
    QCoro::Task<> _fetchAvailability();
    QCoro::Task<> _showUpdateDialog();
    QCoro::Task<> _updateAvailability(LabAvailabilityUpdateRequest request);
    // The plain snack bar over the view, and messageShown.
    void showPlain(const QString &text, bool success);

    std::unique_ptr<LabApi> m_api;
    QPointer<LabAvailabilityUpdateDialogState> m_dialog;
    QString m_labId;
    std::optional<LabAvailabilityResponse> m_availability;
    // A load applies only while no newer load or update started after it.
    quint64 m_updates = 0;
    std::function<QDateTime()> m_clock;
    std::function<void()> m_onUpdated;

    static QString _formatShortDateTime(const DateTime &until, const QDateTime &now);
};

} // namespace halvo
