/*
 * Drives a form whose fields depend on the order's workflow type and turns the entries into the
 * payload of the "complete" operation. fieldsFor() describes the rows, the setters store what is
 * entered, and validate() walks the same rows to find required ones left blank. _submit() calls
 * validate() before _buildPayload(), because the latter puts required texts in without checking
 * them. A new field needs the same key in fieldsFor() and in _buildPayload(), or it is shown but
 * not sent.
 */
#include "orders/sheets/completeservicebottomsheetstate.h"

#include "backend/api/laborderapi.h"
#include "orders/sheets/ordersheets.h"

#include <QDebug>

#include <nlohmann/json.hpp>

namespace halvo {

namespace {

// These are compared with the result of workflowType(), so they have to be upper case.
const QString kSample = QStringLiteral("SAMPLE_BASED");
const QString kImaging = QStringLiteral("IMAGING");
const QString kDevice = QStringLiteral("DEVICE_BASED");
const QString kProcedure = QStringLiteral("PROCEDURE");

// Describes one form row as a map. validate() reads "key", "required" and "biopsyOnly" from it by
// name, so renaming one of them here has to be done there too.
QVariantMap row(const char *key, const char *label, const char *kind, bool required, int lines = 1,
    bool biopsyOnly = false)
{
    return {{QStringLiteral("key"), QString::fromLatin1(key)},
        {QStringLiteral("label"), QString::fromUtf8(label)},
        {QStringLiteral("kind"), QString::fromLatin1(kind)}, {QStringLiteral("required"), required},
        {QStringLiteral("lines"), lines}, {QStringLiteral("biopsyOnly"), biopsyOnly}};
}

QString required()
{
    return QStringLiteral("Required");
}

} // namespace

CompleteServiceBottomSheetState::CompleteServiceBottomSheetState(QObject *parent)
    : OrderSheetState(parent)
{
}

void CompleteServiceBottomSheetState::setOrder(const OrderRecord &order)
{
    if (order == m_order)
        return;
    m_order = order;
    emit orderChanged();
}

QString CompleteServiceBottomSheetState::workflowType() const
{
    // Upper-casing makes "imaging" and "IMAGING" select the same form. Without an order the type
    // is empty, which leads to the general texts and no fields.
    return m_order.isEmpty() ? QString() : (*m_order.item())->workflowType.toUpper();
}

CompleteServiceBottomSheetState::Texts CompleteServiceBottomSheetState::textsFor(const QString &workflowType)
{
    if (workflowType == kSample)
        return {QStringLiteral("Complete Sample Collection"),
            QStringLiteral("Record the collected sample details."), QStringLiteral("Mark Sample Collected")};
    if (workflowType == kImaging)
        return {QStringLiteral("Complete Scan"), QStringLiteral("Record the scan reference and details."),
            QStringLiteral("Mark Scan Complete")};
    if (workflowType == kDevice)
        return {QStringLiteral("Complete Test"), QStringLiteral("Record device readings for this test."),
            QStringLiteral("Mark Test Complete")};
    if (workflowType == kProcedure)
        return {QStringLiteral("Complete Procedure"), QStringLiteral("Record the procedure outcome."),
            QStringLiteral("Mark Procedure Complete")};
    return {QStringLiteral("Complete Service"), QStringLiteral("Record service completion details."),
        QStringLiteral("Complete Service")};
}

QVariantList CompleteServiceBottomSheetState::fieldsFor(const QString &workflowType)
{
    if (workflowType == kSample)
        return {row("sampleId", "Sample ID", "text", true),
            row("sampleType", "Sample Type (e.g. Blood, Urine)", "text", true),
            row("sampleVolume", "Volume (e.g. 5ml)", "text", false),
            row("collectionTime", "Collection Time (optional)", "dateTime", false),
            row("sampleHandlingNotes", "Handling Notes (optional)", "text", false, 2)};
    if (workflowType == kImaging)
        return {row("scanReferenceId", "Scan Reference ID", "text", true),
            row("scanType", "Scan Type (e.g. X-Ray, MRI, CT)", "text", true),
            row("scanRegion", "Scan Region (e.g. Chest, Abdomen)", "text", true)};
    if (workflowType == kDevice)
        return {row("deviceId", "Device ID", "text", true), row("deviceModel", "Device Model", "text", false),
            row("deviceReadings", "Device Readings", "readings", false)};
    // The biopsy site is marked required and biopsyOnly together: validate() asks for it only
    // while the switch is on.
    if (workflowType == kProcedure)
        return {row("procedureNotes", "Procedure Notes", "text", true, 3),
            row("biopsyTaken", "Biopsy taken", "switch", false),
            row("biopsySite", "Biopsy Site", "text", true, 1, true)};
    // Only the remarks for a type the form does not know.
    return {};
}

void CompleteServiceBottomSheetState::setValue(const QString &key, const QString &text)
{
    // Nothing is emitted here, so an error shown for this field stays until the next validate().
    m_values.insert(key, text);
}

void CompleteServiceBottomSheetState::setBiopsyTaken(bool taken)
{
    if (taken == m_biopsyTaken)
        return;
    m_biopsyTaken = taken;
    emit biopsyTakenChanged();
}

QVariantList CompleteServiceBottomSheetState::readingList() const
{
    QVariantList list;
    for (const Reading &reading : m_readings)
        list.append(
            QVariantMap{{QStringLiteral("key"), reading.key}, {QStringLiteral("value"), reading.value}});
    return list;
}

void CompleteServiceBottomSheetState::addReading()
{
    m_readings.append(Reading());
    emit readingsChanged();
}

void CompleteServiceBottomSheetState::removeReading(int index)
{
    // The list starts with one row and the last one cannot be removed, in line with
    // canRemoveReadings().
    if (index < 0 || index >= m_readings.size() || m_readings.size() <= 1)
        return;
    m_readings.removeAt(index);
    emit readingsChanged();
}

void CompleteServiceBottomSheetState::setReadingKey(int index, const QString &text)
{
    // The row changes without readingsChanged, so a binding to the readings is not evaluated again
    // on each edit. An index outside the list is ignored.
    if (index >= 0 && index < m_readings.size())
        m_readings[index].key = text;
}

void CompleteServiceBottomSheetState::setReadingValue(int index, const QString &text)
{
    if (index >= 0 && index < m_readings.size())
        m_readings[index].value = text;
}

QString CompleteServiceBottomSheetState::collectionTimeText() const
{
    return m_collectionTime ? formatCollectionTime(*m_collectionTime) : QStringLiteral("Tap to select");
}

QString CompleteServiceBottomSheetState::formatCollectionTime(const QDateTime &local)
{
    return local.toString(QStringLiteral("d/M/yyyy  HH:mm"));
}

QDate CompleteServiceBottomSheetState::firstPickableDate() const
{
    // The bounds are whole dates: at 15:00 on 10 May they are 9 and 10 May, and every time on
    // those two days lies within them.
    return now().addSecs(-24 * 3600).date();
}

QDate CompleteServiceBottomSheetState::lastPickableDate() const
{
    return now().date();
}

QVariantMap CompleteServiceBottomSheetState::today() const
{
    const QDate date = lastPickableDate();
    return {{QStringLiteral("year"), date.year()}, {QStringLiteral("month"), date.month()},
        {QStringLiteral("day"), date.day()}};
}

QVariantList CompleteServiceBottomSheetState::pickerMonths() const
{
    QVariantList months;
    const QDate last = lastPickableDate();
    // Starting on day 1 keeps the last month in the loop whatever day it is. On 1 March of a
    // common year the bounds are 28 February and 1 March, which gives two entries with months 1
    // and 2, counted from 0. When both bounds fall in one month there is a single entry.
    for (QDate month(firstPickableDate().year(), firstPickableDate().month(), 1); month <= last;
         month = month.addMonths(1))
        months.append(QVariantMap{
            {QStringLiteral("year"), month.year()}, {QStringLiteral("month"), month.month() - 1}});
    return months;
}

bool CompleteServiceBottomSheetState::isPickable(int year, int month, int day) const
{
    // An impossible date such as 30 February makes an invalid QDate and is refused before the
    // bounds are compared.
    const QDate date(year, month, day);
    return date.isValid() && date >= firstPickableDate() && date <= lastPickableDate();
}

void CompleteServiceBottomSheetState::pickCollectionTime(int year, int month, int day, int hour, int minute)
{
    const QDate date(year, month, day);
    const QTime time(hour, minute);
    // An hour of 24 or a minute of 60 makes the QTime invalid, and the time picked earlier is
    // kept.
    if (!isPickable(year, month, day) || !time.isValid())
        return;
    // Kept as local time for display; _buildPayload() converts it to UTC.
    m_collectionTime = QDateTime(date, time, Qt::LocalTime);
    emit collectionTimeChanged();
}

bool CompleteServiceBottomSheetState::validate()
{
    QVariantMap errors;
    for (const QVariant &entry : fieldList()) {
        const QVariantMap field = entry.toMap();
        if (!field.value(QStringLiteral("required")).toBool())
            continue;
        if (field.value(QStringLiteral("biopsyOnly")).toBool() && !m_biopsyTaken)
            continue;
        const QString key = field.value(QStringLiteral("key")).toString();
        // Blanks alone count as empty, as the payload trims its texts too. Only m_values is looked
        // at, so a required row must be one whose entry arrives through setValue(); a required
        // "dateTime" or "readings" row would fail each time.
        if (m_values.value(key).trimmed().isEmpty())
            errors.insert(key, required());
    }
    // The map is replaced as a whole and announced on success too, which clears the errors of
    // fields filled in since the last attempt.
    m_errors = errors;
    emit errorsChanged();
    return errors.isEmpty();
}

JsonObject CompleteServiceBottomSheetState::_buildPayload() const
{
    Json payload = Json::object();
    const auto put = [&payload](const char *key, const QString &text) {
        payload[key] = text.toStdString();
    };
    // Optional texts are left out of the payload when blank instead of being sent as empty
    // strings.
    const auto putUnlessBlank = [&](const char *key) {
        if (const QString text = trimmed(key); !text.isEmpty())
            put(key, text);
    };
    const QString type = workflowType();
    if (type == kSample) {
        put("sampleId", trimmed("sampleId"));
        put("sampleType", trimmed("sampleType"));
        putUnlessBlank("sampleVolume");
        // Sent in UTC with milliseconds: 14:30 picked at UTC+2 ends in "T12:30:00.000Z".
        if (m_collectionTime)
            put("collectionTime", m_collectionTime->toUTC().toString(Qt::ISODateWithMs));
        putUnlessBlank("sampleHandlingNotes");
    } else if (type == kImaging) {
        put("scanReferenceId", trimmed("scanReferenceId"));
        put("scanType", trimmed("scanType"));
        put("scanRegion", trimmed("scanRegion"));
    } else if (type == kDevice) {
        put("deviceId", trimmed("deviceId"));
        putUnlessBlank("deviceModel");
        // ordered_json keeps the first place of a key that a later row sets again.
        Json readings = Json::object();
        // A row with a blank key or value is skipped. Keys are trimmed first, so "pulse" and "
        // pulse" are one entry and the later row's value wins.
        for (const Reading &reading : m_readings) {
            const QString key = reading.key.trimmed();
            const QString value = reading.value.trimmed();
            if (!key.isEmpty() && !value.isEmpty())
                readings[key.toStdString()] = value.toStdString();
        }
        if (!readings.empty())
            payload["deviceReadings"] = readings;
    } else if (type == kProcedure) {
        put("procedureNotes", trimmed("procedureNotes"));
        // The switch is sent even when it is off. The site goes along only when it is on, so a
        // site typed before switching it off again is not sent.
        payload["biopsyTaken"] = m_biopsyTaken;
        if (m_biopsyTaken)
            putUnlessBlank("biopsySite");
    }
    // For a type without a branch above, this is an empty object.
    return JsonObject(std::move(payload));
}

std::optional<QString> CompleteServiceBottomSheetState::remarks() const
{
    const QString text = trimmed("remarks");
    return text.isEmpty() ? std::nullopt : std::optional<QString>(text);
}

QCoro::Task<> CompleteServiceBottomSheetState::_submit()
{
    // These checks come before validate(), so a submit during a running post leaves the shown
    // errors as they are.
    if (busy() || closed() || m_order.isEmpty())
        co_return;
    if (!validate())
        co_return;
    // The captures are taken right after validate(), so the request carries the entries that were
    // checked, even if the form is edited while it runs.
    auto posting = post([order = m_order, remarks = remarks(), payload = _buildPayload()] {
        return OrderSheets::post(order, QStringLiteral("complete"), remarks, payload);
    });
    co_await std::move(posting);
}

QCoro::Task<> CompleteServiceBottomSheetState::send()
{
    return _submit();
}

} // namespace halvo
