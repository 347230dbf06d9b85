#pragma once

// The lab settings page: the lab record (loaded when the page is shown and again after a panel
// closed its dialog with true), the layout by the media's width, the ten cards, and what a tap on
// a card does (push its route, or open its panel in the settings dialog).

#include "domain/lab.h"
#include "settings/labsettingscard.h"
#include "shell/common/screenstate.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace halvo {

class LabSettingsScreenState : public halvo::ScreenState {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString labId READ labId WRITE setLabId NOTIFY labIdChanged FINAL)
    Q_PROPERTY(bool wide READ wide NOTIFY layoutChanged FINAL)
    Q_PROPERTY(int columns READ columns NOTIFY layoutChanged FINAL)
    Q_PROPERTY(bool showsDrawer READ showsDrawer NOTIFY layoutChanged FINAL)
    // LabSettingsCard values, in order.
    Q_PROPERTY(QVariantList cards READ cardList NOTIFY labIdChanged FINAL)
    Q_PROPERTY(bool hasLab READ hasLab NOTIFY labChanged FINAL)

public:
    // Wider than this is wide: three columns and no drawer.
    static constexpr double wideAbove = 900;

    explicit LabSettingsScreenState(QObject *parent = nullptr);

    QString labId() const { return m_labId; }
    void setLabId(const QString &labId);
    bool wide() const { return mediaWidth() > wideAbove; }
    int columns() const { return wide() ? 3 : 2; }
    bool showsDrawer() const { return !wide(); }
    QList<LabSettingsCard> cards() const { return LabSettingsCards::of(m_labId); }
    QVariantList cardList() const;
    const std::optional<Lab> &lab() const { return m_lab; }
    bool hasLab() const { return m_lab.has_value(); }

    // What the settings dialog of a card is opened with: "title", "icon", "panelSource" (empty
    // while the Departments card waits for the lab) and "panelProperties".
    QVariantMap dialogContent(const LabSettingsCard &card) const;

    // The cards show at once; the lab loads behind them and a failure stays silent.
    ContentArea settledArea() const override { return ContentArea::Content; }
    // The lab is being read.
    // The lab dropped and read again.
    void reload() override;
    // A tap on the card at `index`: its route is pushed, or its panel opens in the dialog.
    Q_INVOKABLE void openCard(int index);
    // The dialog closed with `value` (none when dismissed): true drops the lab and loads it again.
    void dialogClosed(const std::optional<QVariant> &value);

signals:
    void labIdChanged();
    void layoutChanged();
    void labChanged();

private:
    // The page is shown: the lab is loaded.
    void firstLoad() override { fetchLab(); }
    void fetchLab();
    static QCoro::Task<> loadLab(QPointer<LabSettingsScreenState> self, quint64 request);
    static QCoro::Task<> openSettingsModal(QPointer<LabSettingsScreenState> self, QVariantMap content);

    QString m_labId;
    std::optional<Lab> m_lab;
};

} // namespace halvo
