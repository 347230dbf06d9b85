#pragma once

// What the two fee panels (cart value, distance) share: the slab table's edits as the view calls
// them, the cards, the content area, the save bar, and the load and save steps around the
// panel's own requests. A panel's state owns its SlabTableEditor and sends its own requests:
//
//   class LabThingFeeSettingsState : public halvo::SlabFeeSettingsState {
//       SlabTable &table() override { return m_editor; }
//       void fetch(quint64 request) override;   // co_await the list; loaded(request) or loadFailed(...)
//       void send() override;                   // co_await the PUT; saveAnswered(...) or saveFailed(...)
//   };
//
// Answers that arrive after the panel went away, or after a newer load began, change nothing.

#include "backend/apiservice.h"
#include "settings/fees/slabcardsmodel.h"
#include "settings/fees/slabtable.h"
#include "settings/panelkit/settingspanelstate.h"

#include <QPointer>
#include <QString>

#include <exception>

namespace halvo {

class SlabFeeSettingsState : public halvo::SettingsPanelState {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The base of the fee panels' states")
    Q_PROPERTY(QString labId READ labId WRITE setLabId NOTIFY labIdChanged FINAL)
    Q_PROPERTY(halvo::ScreenState::ContentArea contentArea READ contentArea NOTIFY areaChanged FINAL)
    // Why the slabs could not be loaded (the error view's line).
    Q_PROPERTY(QString loadError READ loadError NOTIFY areaChanged FINAL)
    // The table takes new slabs ("Add Slab" shows): the lab's slabs were loaded (a table made
    // without them would replace them when saved).
    Q_PROPERTY(bool editable READ editable NOTIFY areaChanged FINAL)
    Q_PROPERTY(halvo::SlabCardsModel *cards READ cards CONSTANT FINAL)
    Q_PROPERTY(halvo::SlabPanelTexts texts READ texts CONSTANT FINAL)
    Q_PROPERTY(bool hasChanges READ hasChanges NOTIFY changesChanged FINAL)
    Q_PROPERTY(QString saveText READ saveText NOTIFY changesChanged FINAL)

public:
    QString labId() const { return m_labId; }
    void setLabId(const QString &labId);
    // The cards are the content; the error view while no load brought the slabs.
    ContentArea contentArea() const { return m_load.area(m_cards.count() == 0); }
    QString loadError() const { return m_load.error(); }
    bool editable() const { return m_load.loaded(); }
    SlabCardsModel *cards() { return &m_cards; }
    SlabPanelTexts texts() const;
    int changedCount() const;
    bool hasChanges() const { return changedCount() > 0; }
    QString saveText() const { return saveChangesText(changedCount()); }
    bool isLoading() const { return m_load.running(); }

    // The panel is shown, "Try again", or a save succeeded: the slabs are fetched.
    Q_INVOKABLE void load();
    Q_INVOKABLE void addSlab();
    Q_INVOKABLE void setNameText(int index, const QString &text);
    // Enter in the name field, or its check button.
    Q_INVOKABLE void submitName(int index);
    // A from, to or fee field's text after an edit.
    Q_INVOKABLE void editNumber(int index, halvo::SlabFields::SlabField field, const QString &text);
    Q_INVOKABLE void toggleActive(int index);
    Q_INVOKABLE void removeSlab(int index);
    // The save button: nothing without changes; a broken table is told and not sent.
    Q_INVOKABLE void saveChanges();

signals:
    void labIdChanged();
    void areaChanged();
    void changesChanged();

protected:
    explicit SlabFeeSettingsState(QObject *parent = nullptr);

    virtual SlabTable &table() = 0;
    const SlabTable &table() const { return const_cast<SlabFeeSettingsState *>(this)->table(); }
    // Starts the request of the slabs; its answer goes to loaded or loadFailed with `request`.
    virtual void fetch(quint64 request) = 0;
    // Starts the request that saves the (checked, sorted) table; it goes to saveAnswered or
    // saveFailed, as the panel's save (saveWith).
    virtual void send() = 0;

    // Whether an answer of load `request` is still wanted.
    bool isCurrent(quint64 request) const { return request == m_request; }
    // The panel's table took the fetched slabs.
    void loaded();
    void loadFailed(const std::exception &error);
    void saveAnswered(const ApiResponse<ApiService::Json> &answer);
    void saveFailed(const std::exception &error);
    using SettingsPanelState::saveWith;

    // A panel's load `request`: awaits `call(api)` (the panel's slab list) and loads the panel's
    // editor with it, unless the panel went away or a newer load began.
    template <class Api, class Panel, class Call>
    static QCoro::Task<> fetchSlabs(QPointer<Panel> self, quint64 request, Call call)
    {
        try {
            Api api;
            auto fetching = call(api);
            auto slabs = co_await std::move(fetching);
            SlabFeeSettingsState *panel = self.data();
            if (!panel || !panel->isCurrent(request))
                co_return;
            static_cast<typename Panel::Editor &>(panel->table()).load(std::move(slabs));
            panel->loaded();
        } catch (const std::exception &e) {
            SlabFeeSettingsState *panel = self.data();
            if (!panel || !panel->isCurrent(request))
                co_return;
            panel->loadFailed(e);
        }
    }
    // The panel's save: `call(api)` is its PUT; the answer or failure is shown.
    template <class Api, class Call> QCoro::Task<> saveSlabs(Call call)
    {
        return saveWith<Api>(
            this, std::move(call),
            [](SlabFeeSettingsState &panel, ApiResponse<ApiService::Json> answer) {
                panel.saveAnswered(answer);
            },
            [](SlabFeeSettingsState &panel, const std::exception &e) {
                panel.saveFailed(e);
            });
    }

private:
    void show(const SlabEditOutcome &outcome);
    void changed(bool rebuild);

    QString m_labId;
    SlabCardsModel m_cards;
    PanelLoad m_load;
    quint64 m_request = 0;
};

} // namespace halvo
