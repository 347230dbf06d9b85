#pragma once

// What the gallery's feedback section does: asks for confirmations and opens the presenters from
// a state object, as a screen's state does, and keeps what came back.

#include "shell/common/viewstate.h"
#include "shell/feedback/toast.h"

#include <QObject>
#include <QPointer>
#include <QQmlComponent>
#include <QQuickItem>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace halvo {

class FeedbackGalleryState : public halvo::ViewState {
    Q_OBJECT
    QML_ELEMENT
    // "true", "false" or "none": the last confirmation's answer; empty before the first.
    Q_PROPERTY(QString lastAnswer READ lastAnswer NOTIFY changed FINAL)
    // How often a confirmation went on (answered true).
    Q_PROPERTY(int confirmedCount READ confirmedCount NOTIFY changed FINAL)
    // The value the last filter panel closed with, as text, or "none"; empty before the first.
    Q_PROPERTY(QString lastFilter READ lastFilter NOTIFY changed FINAL)
    // The types of the toasts the gallery offers, and each drawn as it shows.
    Q_PROPERTY(QStringList toastTypes READ toastTypes CONSTANT FINAL)
    Q_PROPERTY(QVariantList toastSamples READ toastSamples NOTIFY toastSamplesChanged FINAL)
    Q_PROPERTY(bool sampleRefreshing READ sampleRefreshing NOTIFY changed FINAL)
    Q_PROPERTY(int sampleReloads READ sampleReloads NOTIFY changed FINAL)

public:
    explicit FeedbackGalleryState(QObject *parent = nullptr);

    QString lastAnswer() const { return m_lastAnswer; }
    int confirmedCount() const { return m_confirmedCount; }
    QString lastFilter() const { return m_lastFilter; }
    bool sampleRefreshing() const { return m_sampleRefreshing; }
    int sampleReloads() const { return m_sampleReloads; }
    static constexpr int sampleReloadMs = 1500;
    static QStringList toastTypes();
    QVariantList toastSamples() const;

    // Asks, and goes on (counts) only on a yes.
    Q_INVOKABLE void confirm(const QString &title, const QString &message);
    Q_INVOKABLE void showToast(const QString &type);
    Q_INVOKABLE void showFloatingToast(bool success);
    Q_INVOKABLE void showForm(QQmlComponent *form);
    // Opens a filter panel (mobileHeightFactor 0 or less: the default) and keeps its answer.
    Q_INVOKABLE void openFilter(QQmlComponent *panel, double mobileHeightFactor = 0);
    // The sample list's reload: refreshing for a moment, as a screen's reload would be.
    Q_INVOKABLE void reloadSample();

    static QString sampleMessage(const QString &type);

signals:
    void changed();
    void toastSamplesChanged();

private:
    QString m_lastAnswer;
    int m_confirmedCount = 0;
    QString m_lastFilter;
    bool m_sampleRefreshing = false;
    int m_sampleReloads = 0;
    quint64 m_generation = 0;
};

} // namespace halvo
