#pragma once

// The form that records a finished service of an order: the fields of the order's workflow type
// (sample, scan, device readings or procedure outcome) and optional remarks, sent to the order's
// "complete" operation. The order of the answer goes out through `succeeded`; the view closes
// itself on it and on `closeRequested`. An answer that arrives after `close()` is dropped.

#include "domain/jsonvalues.h"
#include "orders/orderrecord.h"
#include "orders/sheets/ordersheetstate.h"

#include <QCoro/QCoroTask>
#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

namespace halvo {

class CompleteServiceBottomSheetState : public halvo::OrderSheetState {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(halvo::OrderRecord order READ order WRITE setOrder NOTIFY orderChanged FINAL)
    Q_PROPERTY(QString workflowType READ workflowType NOTIFY orderChanged FINAL)
    Q_PROPERTY(QString headerTitle READ headerTitle NOTIFY orderChanged FINAL)
    Q_PROPERTY(QString headerSubtitle READ headerSubtitle NOTIFY orderChanged FINAL)
    Q_PROPERTY(QString submitLabel READ submitLabel NOTIFY orderChanged FINAL)
    // The rows of the form: {key, label, kind ("text", "dateTime", "readings", "switch"),
    // required, lines, biopsyOnly}.
    Q_PROPERTY(QVariantList fields READ fieldList NOTIFY orderChanged FINAL)
    // Payload key -> "Required", from the last submit.
    Q_PROPERTY(QVariantMap errors READ errors NOTIFY errorsChanged FINAL)
    Q_PROPERTY(bool biopsyTaken READ biopsyTaken WRITE setBiopsyTaken NOTIFY biopsyTakenChanged FINAL)
    // {key, value} per reading row.
    Q_PROPERTY(QVariantList readings READ readingList NOTIFY readingsChanged FINAL)
    Q_PROPERTY(bool canRemoveReadings READ canRemoveReadings NOTIFY readingsChanged FINAL)
    Q_PROPERTY(bool hasCollectionTime READ hasCollectionTime NOTIFY collectionTimeChanged FINAL)
    // "Tap to select", or the picked time as "d/M/yyyy  HH:mm".
    Q_PROPERTY(QString collectionTimeText READ collectionTimeText NOTIFY collectionTimeChanged FINAL)

public:
    struct Texts {
        QString title;
        QString subtitle;
        QString submit;
    };
    struct Reading {
        QString key;
        QString value;
    };

    explicit CompleteServiceBottomSheetState(QObject *parent = nullptr);

    OrderRecord order() const { return m_order; }
    void setOrder(const OrderRecord &order);

    // The order's workflow type, upper-cased.
    QString workflowType() const;
    static Texts textsFor(const QString &workflowType);
    QString headerTitle() const { return textsFor(workflowType()).title; }
    QString headerSubtitle() const { return textsFor(workflowType()).subtitle; }
    QString submitLabel() const { return textsFor(workflowType()).submit; }
    static QVariantList fieldsFor(const QString &workflowType);
    QVariantList fieldList() const { return fieldsFor(workflowType()); }

    // A text field by its payload key ("remarks" for the remarks).
    Q_INVOKABLE QString value(const QString &key) const { return m_values.value(key); }
    Q_INVOKABLE void setValue(const QString &key, const QString &text);
    QVariantMap errors() const { return m_errors; }

    bool biopsyTaken() const { return m_biopsyTaken; }
    void setBiopsyTaken(bool taken);

    QList<Reading> readings() const { return m_readings; }
    QVariantList readingList() const;
    bool canRemoveReadings() const { return m_readings.size() > 1; }
    Q_INVOKABLE void addReading();
    Q_INVOKABLE void removeReading(int index);
    Q_INVOKABLE void setReadingKey(int index, const QString &text);
    Q_INVOKABLE void setReadingValue(int index, const QString &text);

    std::optional<QDateTime> collectionTime() const { return m_collectionTime; }
    bool hasCollectionTime() const { return m_collectionTime.has_value(); }
    QString collectionTimeText() const;
    static QString formatCollectionTime(const QDateTime &local);
    // The picker's bounds: the date 24 hours ago and today; the time preset to now.
    QDate firstPickableDate() const;
    QDate lastPickableDate() const;
    // The months the picker pages through: {year, month (0 for January)}, the first one first.
    Q_INVOKABLE QVariantList pickerMonths() const;
    // Months count from 1 here.
    Q_INVOKABLE bool isPickable(int year, int month, int day) const;
    // {year, month (from 1), day} of now: the date the picker starts on.
    Q_INVOKABLE QVariantMap today() const;
    Q_INVOKABLE int currentHour() const { return now().time().hour(); }
    Q_INVOKABLE int currentMinute() const { return now().time().minute(); }
    // The picked local date with hour and minute (seconds zero); a date outside the bounds or an
    // invalid time changes nothing.
    Q_INVOKABLE void pickCollectionTime(int year, int month, int day, int hour, int minute);
    // The clock the picker's bounds come from (tests fix it).
    void setClock(std::function<QDateTime()> clock) { m_clock = std::move(clock); }

    // Checks the required fields of the type; fills `errors`.
    bool validate();
    // The trimmed remarks, none when blank.
    std::optional<QString> remarks() const;

    Q_INVOKABLE void submit() { _submit(); }
    QCoro::Task<> send();

signals:
    void orderChanged();
    void errorsChanged();
    void biopsyTakenChanged();
    void readingsChanged();
    void collectionTimeChanged();

private:
    QDateTime now() const { return m_clock ? m_clock() : QDateTime::currentDateTime(); }
    QString trimmed(const char *key) const { return m_values.value(QString::fromLatin1(key)).trimmed(); }

    OrderRecord m_order;
    QHash<QString, QString> m_values;
    QVariantMap m_errors;
    bool m_biopsyTaken = false;
    QList<Reading> m_readings{Reading()};
    std::optional<QDateTime> m_collectionTime;
    std::function<QDateTime()> m_clock;

    JsonObject _buildPayload() const;
    QCoro::Task<> _submit();
};

} // namespace halvo
