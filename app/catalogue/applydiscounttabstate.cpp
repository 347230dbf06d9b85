/*
 * Holds the form of a bulk discount run, from the option lists it offers to the request it sends
 * and the result it shows. The option collections arrive once through start() and feed the labels
 * and chips, while the toggles record the choices by value, so both sides meet only when a
 * property is read. submit() checks the three amounts, raises the busy flag and hands a finished
 * request to a coroutine, which stores the result and lowers the flag again. Both coroutines hold
 * the object through a QPointer and test it after waiting, because the view can be gone by then.
 */
#include "catalogue/applydiscounttabstate.h"

#include "backend/api/catalogapi.h"
#include "backend/api/dataapi.h"
#include "domain/numbertext.h"

#include <QDebug>

namespace halvo {

namespace {

using Json = nlohmann::ordered_json;

const char *const kDepartments = "labDepartments";
const char *const kServiceTypes = "labServiceTypes";
const char *const kTestSubTypes = "testSubTypes";

// The values in order, or none when there are none.
std::optional<List<QString>> listOrNone(const QStringList &values)
{
    // An empty choice becomes an unset value in the request, not an empty list.
    if (values.isEmpty())
        return std::nullopt;
    return List<QString>(std::vector<QString>(values.begin(), values.end()));
}

// Removing first rules out duplicates and moves a value chosen again to the end: selecting "a" in
// [a, b] gives [b, a].
void toggleIn(QStringList &chosen, const QString &value, bool selected)
{
    chosen.removeAll(value);
    if (selected)
        chosen.append(value);
}

} // namespace

ApplyDiscountTabState::ApplyDiscountTabState(QObject *parent)
    : ViewState(MessageStyle::Floating, parent)
{
}

void ApplyDiscountTabState::setLabId(const QString &labId)
{
    if (labId == m_labId)
        return;
    m_labId = labId;
    emit labIdChanged();
}

void ApplyDiscountTabState::setPercentage(bool on)
{
    const EDiscountType type = on ? EDiscountType::PERCENTAGE : EDiscountType::FIXED;
    if (type == m_type)
        return;
    m_type = type;
    emit typeChanged();
}

// The index is 0 for home collection, 1 for lab visit and 2 for home visit, and is not
// range-checked. The three fields share one signal, so it is sent only on a real change.
void ApplyDiscountTabState::setValue(int index, const QString &text)
{
    if (m_values[index] == text)
        return;
    m_values[index] = text;
    emit valuesChanged();
}

QList<Option> ApplyDiscountTabState::optionsNamed(const char *name) const
{
    // Unset until the options request has ended; callers then see an empty list, the same as for
    // an unknown collection name.
    if (!m_options)
        return {};
    for (const OptionCollection &collection : *m_options)
        if (collection->name == QLatin1String(name))
            return QList<Option>(collection->options.begin(), collection->options.end());
    return {};
}

QString ApplyDiscountTabState::labelOf(const char *collection, const QString &value) const
{
    for (const Option &option : optionsNamed(collection))
        if (option->value == value)
            return option->label;
    // A value without a matching option is shown as it is.
    return value;
}

QStringList ApplyDiscountTabState::departmentLabels() const
{
    QStringList labels{QStringLiteral("Any")};
    for (const Option &option : optionsNamed(kDepartments))
        labels << option->label;
    return labels;
}

// Positions are shifted by one because "Any" takes 0: a department third in the options gives 3. A
// chosen value that the options lack also gives 0, though it stays chosen and is still sent.
int ApplyDiscountTabState::departmentIndex() const
{
    if (!m_department)
        return 0;
    const QList<Option> options = optionsNamed(kDepartments);
    for (qsizetype i = 0; i < options.size(); ++i)
        if (options.at(i)->value == *m_department)
            return int(i) + 1;
    return 0;
}

QVariantList ApplyDiscountTabState::chipsOf(const char *collection, const QStringList &chosen) const
{
    QVariantList chips;
    for (const Option &option : optionsNamed(collection))
        chips.append(QVariant::fromValue(FilterChoice{.label = labelOf(collection, option->value),
            .value = option->value,
            .selected = chosen.contains(option->value)}));
    return chips;
}

QVariantList ApplyDiscountTabState::serviceTypeChips() const
{
    return chipsOf(kServiceTypes, m_serviceTypes);
}

QVariantList ApplyDiscountTabState::testSubTypeChips() const
{
    return chipsOf(kTestSubTypes, m_testSubTypes);
}

QStringList ApplyDiscountTabState::mappingLabels() const
{
    QStringList labels;
    // The id stands in for a label when no name is stored for it.
    for (const QString &id : m_mappingIds)
        labels << m_mappingNames.value(id, id);
    return labels;
}

QString ApplyDiscountTabState::resultTotal() const
{
    // Reads "0" both before the first successful run and when the answer leaves the count out.
    return QString::number(m_result ? (*m_result)->totalMappings.value_or(0) : 0);
}

QString ApplyDiscountTabState::resultUpdated() const
{
    return QString::number(m_result ? (*m_result)->updatedMappings.value_or(0) : 0);
}

QString ApplyDiscountTabState::resultSkipped() const
{
    return QString::number(m_result ? (*m_result)->skippedMappings.value_or(0) : 0);
}

QStringList ApplyDiscountTabState::resultErrors() const
{
    QStringList errors;
    if (m_result && (*m_result)->errors)
        for (const QString &error : *(*m_result)->errors)
            errors << error;
    return errors;
}

// Blank text is acceptable and later counts as 0. The upper limit holds for percentages only: 100
// passes and 100.5 does not, while a fixed amount of 250 is fine.
std::optional<QString> ApplyDiscountTabState::validateDiscount(const QString &text) const
{
    if (text.trimmed().isEmpty())
        return std::nullopt;
    const std::optional<double> number = parse(text);
    if (!number)
        return QStringLiteral("Enter a valid number");
    if (*number < 0)
        return QStringLiteral("Cannot be negative");
    if (m_type == EDiscountType::PERCENTAGE && *number > 100)
        return QStringLiteral("Max 100%");
    return std::nullopt;
}

std::optional<double> ApplyDiscountTabState::parse(const QString &text)
{
    return readDecimal(text);
}

BulkDiscountRequest ApplyDiscountTabState::request() const
{
    // Text that is blank or does not parse becomes 0, so a body can be built at any time; submit()
    // validates before it relies on this.
    const auto amount = [this](int index) {
        return parse(m_values[index]).value_or(0);
    };
    // The fields are filled by position, so the amounts must stay in the order home collection,
    // lab visit, home visit.
    return BulkDiscountRequest(
        BulkDiscountRequestFields{m_labId, m_type, listOrNone(m_mappingIds), std::nullopt, m_department,
            listOrNone(m_serviceTypes), listOrNone(m_testSubTypes), amount(0), amount(1), amount(2)});
}

ApplyDiscountTabState::Json ApplyDiscountTabState::runBody() const
{
    return request().toJson();
}

void ApplyDiscountTabState::start()
{
    if (m_started)
        return;
    // Set before the request goes out, so showing the tab again while it is under way does not
    // send a second one.
    m_started = true;
    fetchOptions(this);
}

void ApplyDiscountTabState::chooseDepartment(int index)
{
    const QList<Option> options = optionsNamed(kDepartments);
    // Index 1 is the first option, hence the minus one. 0 or an index past the end clears the
    // department.
    if (index >= 1 && index <= options.size())
        m_department = options.at(index - 1)->value;
    else
        m_department.reset();
    emit choicesChanged();
}

void ApplyDiscountTabState::toggleServiceType(const QString &value, bool selected)
{
    toggleIn(m_serviceTypes, value, selected);
    emit choicesChanged();
}

void ApplyDiscountTabState::toggleTestSubType(const QString &value, bool selected)
{
    toggleIn(m_testSubTypes, value, selected);
    emit choicesChanged();
}

void ApplyDiscountTabState::toggleMapping(const QString &mappingId, const QString &name, bool selected)
{
    if (mappingId.isEmpty())
        return;
    if (selected) {
        // Unlike the other toggles, selecting a mapping again keeps its place in the order and
        // only refreshes its name.
        if (!m_mappingIds.contains(mappingId))
            m_mappingIds.append(mappingId);
        m_mappingNames.insert(mappingId, name);
    } else {
        m_mappingIds.removeAll(mappingId);
        m_mappingNames.remove(mappingId);
    }
    emit choicesChanged();
}

void ApplyDiscountTabState::submit()
{
    if (busy())
        return;
    // All three fields are checked before returning, so each gets its own message and a corrected
    // one loses its old message.
    bool valid = true;
    for (int i = 0; i < 3; ++i) {
        m_errors[i] = validateDiscount(m_values[i]).value_or(QString());
        valid = valid && m_errors[i].isEmpty();
    }
    emit errorsChanged();
    if (!valid)
        return;
    // One positive amount is enough: "", "0" and "5" go through, while three blanks or zeros are
    // refused.
    bool any = false;
    for (const QString &value : m_values)
        any = any || parse(value).value_or(0) > 0;
    if (!any) {
        showSnack(QStringLiteral("Please enter at least one discount value"), true);
        return;
    }
    // Busy goes up before the coroutine starts, which makes a second press return early. The
    // request is built here as a snapshot, so edits made during the run do not alter it.
    setBusy(true);
    send(this, request());
}

QCoro::Task<> ApplyDiscountTabState::send(QPointer<ApplyDiscountTabState> self, BulkDiscountRequest request)
{
    // Stays empty only when the call threw, which separates a transport failure from an answer
    // that reports one.
    std::optional<ApiResponse<BulkDiscountResult>> answer;
    QString failure;
    try {
        CatalogApi api;
        auto call = api.applyBulkDiscount(std::move(request));
        answer = co_await std::move(call);
    } catch (const std::exception &e) {
        failure = QString::fromUtf8(e.what());
    }
    // The tab may have been destroyed during the wait; nothing of it may be touched then.
    if (!self)
        co_return;
    if (!answer) {
        self->showSnack(QStringLiteral("Error applying discount: ") + failure, true);
    } else if (!answer->success || !answer->data) {
        self->showSnack(
            answer->message.isEmpty() ? QStringLiteral("Failed to apply discount") : answer->message, true);
    } else {
        // Replaced only on success, so a failed run leaves the previous result on display.
        self->m_result = *answer->data;
        emit self->resultChanged();
        self->showSnack(
            answer->message.isEmpty() ? QStringLiteral("Discount applied successfully") : answer->message);
        emit self->applied();
    }
    // Checked again because a receiver of the signals above may have destroyed the tab.
    if (!self)
        co_return;
    self->setBusy(false);
}

QCoro::Task<> ApplyDiscountTabState::fetchOptions(QPointer<ApplyDiscountTabState> self)
{
    QList<OptionCollection> collections;
    try {
        DataApi api;
        auto call = api.getCatalogOptions();
        collections = co_await std::move(call);
    } catch (const std::exception &e) {
        qInfo().noquote() << "Catalogue options:" << QString::fromUtf8(e.what());
    }
    if (!self)
        co_return;
    // After a failure this is an empty list: the department list then offers just "Any", there are
    // no chips, and the form can still be submitted.
    self->m_options = collections;
    emit self->choicesChanged();
}

void ApplyDiscountTabState::showSnack(const QString &text, bool isError)
{
    showMessage(text, isError ? MessageKind::Error : MessageKind::Success);
}

} // namespace halvo
