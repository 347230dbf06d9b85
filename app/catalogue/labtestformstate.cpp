/*
 * Fills a dialog form from a setup, follows the edits and turns them into the JSON body for the
 * submit action. setup() copies the mapping into working members once. A service type that is on
 * has an entry in m_pricing with its numbers and one in m_texts with the text as typed;
 * updatePricing() writes both, so the cards show the raw text while body() sends the numbers.
 * submitForm() runs runFieldRules(), then validateForm(), and only then starts submit(), which
 * keeps the form busy until the action ends.
 */
#include "catalogue/labtestformstate.h"

#include "catalogue/catalogueoptions.h"
#include "domain/numbertext.h"
#include "shell/common/variantlist.h"
#include "shell/feedback/presentationrequest.h"
#include "shell/feedback/toast.h"
#include "shell/feedback/widgethelper.h"
#include "shell/icons/iconhelper.h"
#include "shell/theme/fixedcolors.h"

#include <QDebug>

#include <cmath>

namespace halvo {

namespace {

const QString kInvalidNumber = QStringLiteral("Please enter a valid number");

// The number a price or priority text stands for: 0 when empty, unreadable or not finite.
double numberOf(const QString &text)
{
    // Text that readDecimal() rejects counts as 0 here but stays as typed in m_texts, where
    // numberRule() finds it on save.
    return readDecimal(text).value_or(0);
}

} // namespace

LabTestFormState::LabTestFormState(QObject *parent)
    : ViewState(MessageStyle::Docked, parent)
{
    // The dialog width and the compact flag are computed from the media width and notify through
    // layoutChanged, so their bindings would keep the old size without this.
    connect(this, &ViewState::mediaChanged, this, &LabTestFormState::layoutChanged);
}

void LabTestFormState::setRequest(PresentationRequest *request)
{
    if (request == m_request)
        return;
    m_request = request;
    if (request) {
        // A request without a usable setup leaves the form uninitialized, and submitForm() then
        // does nothing.
        const QVariant setupValue = request->contentProperties().value(QStringLiteral("setup"));
        if (setupValue.canConvert<LabTestFormSetup>())
            setup(setupValue.value<LabTestFormSetup>());
        else
            qWarning() << "The mapping form was opened without its setup";
    }
    // The request property notifies through this signal too, so it is sent even when the request
    // is null or setup() ignored a second setup.
    emit setupChanged();
}

double LabTestFormState::formWidth() const
{
    // Until the media is known the form takes the wide layout.
    return mediaWidth() > 0 ? mediaWidth() : 1280;
}

double LabTestFormState::dialogWidth() const
{
    // A width of 1280 gives 800, 600 gives 568, and 20 gives 0 because the lower bound keeps the
    // result from going negative.
    return formWidth() > 600 ? 800 : std::max(0.0, formWidth() - 32);
}

void LabTestFormState::setup(LabTestFormSetup setup)
{
    // Filling the form again would overwrite what the user has typed.
    if (m_initialized)
        return;
    m_test = setup.test;
    m_labId = setup.labId;
    m_mapping = setup.mapping;
    m_submit = std::move(setup.submit);
    const LabTestList &test = *m_test;
    if (test->serviceTypes)
        m_allowed.assign(test->serviceTypes->begin(), test->serviceTypes->end());
    // Null for a new mapping, in which case the fields below take their defaults: an empty name,
    // 24 hours, active, and no instructions, parameters or prices.
    const LabTestMapFields *map = m_mapping ? &m_mapping->fields() : nullptr;
    m_labTestName = map ? map->labTestName.value_or(QString()) : QString();
    m_reportingTime = map && map->reportingTimeInHours ? QString::number(*map->reportingTimeInHours)
                                                       : QStringLiteral("24");
    m_isActive = map ? map->active.value_or(true) : true;
    if (map && map->instructions)
        m_instructions = QStringList(map->instructions->begin(), map->instructions->end());
    if (map && map->parameters)
        m_parameters.assign(map->parameters->begin(), map->parameters->end());
    // Prices of service types the test no longer offers are dropped.
    if (map && map->pricing) {
        for (const auto &[type, pricing] : *map->pricing) {
            if (std::find(m_allowed.begin(), m_allowed.end(), type) == m_allowed.end())
                continue;
            m_pricing.emplace_back(type, pricing);
            // The three texts stand in the order of the Field enum. An offer of 0 or none becomes
            // an empty field, while a missing base price reads "0".
            m_texts[type] = {shortestOrZero(pricing->basePrice),
                pricing->offerPrice.value_or(0) > 0 ? shortestNumberText(*pricing->offerPrice) : QString(),
                pricing->serviceTypePriority ? QString::number(*pricing->serviceTypePriority) : QString()};
        }
    }
    // Set before the signals, because handlers read initialized() and noServiceTypes(), which
    // depend on it.
    m_initialized = true;
    emit setupChanged();
    emit changed();
}

QString LabTestFormState::shortestOrZero(const std::optional<double> &value)
{
    return value ? shortestNumberText(*value) : QStringLiteral("0");
}

QString LabTestFormState::title() const
{
    return m_mapping ? QStringLiteral("Edit Mapping") : QStringLiteral("Add Mapping");
}

AppIconData LabTestFormState::headerIcon() const
{
    return lucideIcon(m_mapping ? "notebook-pen" : "plus");
}

QString LabTestFormState::testName() const
{
    return m_test ? (*m_test)->name : QString();
}

// Null means the type is switched off. The pointer leads into m_pricing, so it must not be kept
// across adding or erasing an entry.
ServicePricing *LabTestFormState::pricingOf(ELabServiceType type)
{
    for (auto &[t, pricing] : m_pricing)
        if (t == type)
            return &pricing;
    return nullptr;
}

const ServicePricing *LabTestFormState::pricingOf(ELabServiceType type) const
{
    for (const auto &[t, pricing] : m_pricing)
        if (t == type)
            return &pricing;
    return nullptr;
}

// Builds a card for each type in m_allowed, on or off, so a card keeps its place when its type is
// toggled.
QList<LabTestServiceCard> LabTestFormState::serviceCards() const
{
    QList<LabTestServiceCard> cards;
    for (const ELabServiceType type : m_allowed) {
        LabTestServiceCard card;
        card.wire = wireString(type);
        card.label = halvo::title(type);
        const ServicePricing *pricing = pricingOf(type);
        card.on = pricing != nullptr;
        if (pricing) {
            const auto texts = m_texts.find(type);
            if (texts != m_texts.end()) {
                card.baseText = texts->second[Base];
                card.offerText = texts->second[Offer];
                card.priorityText = texts->second[Priority];
            }
            // Entries appear here only once runFieldRules() has run; until then the card's error
            // texts stay empty.
            const auto errors = m_errors.find(type);
            if (errors != m_errors.end()) {
                card.baseError = errors->second[Base];
                card.offerError = errors->second[Offer];
                card.priorityError = errors->second[Priority];
            }
            // Taken from the stored pricing rather than worked out here; updatePricing() keeps it
            // in line with the base and offer prices.
            card.effectivePrice = CatalogueOptions::rupees((*pricing)->effectivePrice.value_or(0));
            card.hasOffer = (*pricing)->offerPrice.value_or(0) > 0;
        }
        cards.append(card);
    }
    return cards;
}

QVariantList LabTestFormState::serviceCardList() const
{
    return variantList(serviceCards());
}

QList<LabTestParameterRow> LabTestFormState::parameterRows() const
{
    QList<LabTestParameterRow> rows;
    for (const LabTestParameter &parameter : m_parameters) {
        // A parameter with no flag at all counts as not calculated.
        const bool calculated = parameter->calculated.value_or(false);
        rows.append(
            {parameter->name, calculated, calculated ? QStringLiteral("Calc") : QStringLiteral("Not Calc"),
                calculated ? CatalogueOptions::purple : FixedColors::grey});
    }
    return rows;
}

QVariantList LabTestFormState::parameterList() const
{
    return variantList(parameterRows());
}

void LabTestFormState::setReportingTime(const QString &text)
{
    // An equal text emits nothing, so a field writing back the value it was just given starts no
    // further round of updates. The other setters keep the same rule.
    if (text == m_reportingTime)
        return;
    // The error text is left alone while typing; runFieldRules() renews it on the next save.
    m_reportingTime = text;
    emit changed();
}

void LabTestFormState::setLabTestName(const QString &text)
{
    if (text == m_labTestName)
        return;
    m_labTestName = text;
    emit changed();
}

void LabTestFormState::setNewParameterName(const QString &text)
{
    if (text == m_newParameterName)
        return;
    m_newParameterName = text;
    emit changed();
}

void LabTestFormState::setNewInstruction(const QString &text)
{
    if (text == m_newInstruction)
        return;
    m_newInstruction = text;
    emit changed();
}

void LabTestFormState::setActive(bool active)
{
    if (active == m_isActive)
        return;
    m_isActive = active;
    emit changed();
}

QString LabTestFormState::activeText() const
{
    return m_isActive ? QStringLiteral("Visible to customers") : QStringLiteral("Hidden from customers");
}

QColor LabTestFormState::green()
{
    return FixedColors::green;
}

QColor LabTestFormState::orange()
{
    return FixedColors::orange;
}

void LabTestFormState::toggleServiceType(const QString &wire)
{
    // Unknown wire names and types the test does not offer are ignored, so m_pricing holds only
    // types from m_allowed.
    const std::optional<ELabServiceType> type = CatalogueOptions::serviceTypeOf(wire);
    if (!type || std::find(m_allowed.begin(), m_allowed.end(), *type) == m_allowed.end())
        return;
    const auto at = std::find_if(m_pricing.begin(), m_pricing.end(), [&](const auto &entry) {
        return entry.first == *type;
    });
    if (at != m_pricing.end()) {
        // Its prices are lost; turning it on again starts from zero.
        m_pricing.erase(at);
        // The texts and errors go with the pricing; an error left behind would show up again on
        // the card when the type is turned back on.
        m_texts.erase(*type);
        m_errors.erase(*type);
    } else {
        // New types go to the end of m_pricing, and body() writes the prices in that order.
        m_pricing.emplace_back(*type,
            ServicePricing(ServicePricingFields{.basePrice = 0,
                .offerPrice = 0,
                .effectivePrice = 0,
                .available = true,
                .serviceTypePriority = 1}));
        // The offer field starts empty although the stored offer is 0, the same way setup() shows
        // a missing offer.
        m_texts[*type] = {shortestNumberText(0), QString(), QStringLiteral("1")};
    }
    emit changed();
}

void LabTestFormState::updatePricing(const QString &wire, const QString &field, const QString &text)
{
    const std::optional<ELabServiceType> type = CatalogueOptions::serviceTypeOf(wire);
    // A type that is off has no pricing, so edits for it are dropped.
    ServicePricing *pricing = type ? pricingOf(*type) : nullptr;
    if (!pricing)
        return;
    const double number = numberOf(text);
    // Works on a copy of the fields, so the ones not edited here, such as the availability, carry
    // over into the new value.
    ServicePricingFields next = pricing->fields();
    std::array<QString, 3> &texts = m_texts[*type];
    if (field == u"basePrice") {
        next.basePrice = number;
        // A positive offer decides the effective price. With base 500 and offer 400, raising the
        // base to 600 leaves it at 400; emptying the offer makes the offer 0 and the effective
        // price 600.
        next.effectivePrice = next.offerPrice.value_or(0) > 0 ? *next.offerPrice : number;
        texts[Base] = text;
    } else if (field == u"offerPrice") {
        next.offerPrice = number;
        next.effectivePrice = number > 0 ? number : next.basePrice.value_or(0);
        texts[Offer] = text;
    } else if (field == u"priority") {
        // The fraction is cut off towards zero: 2.7 is stored as 2, while the field goes on
        // showing the typed text.
        next.serviceTypePriority = qint64(std::trunc(number));
        texts[Priority] = text;
    } else {
        // An unknown field name leaves before the copy is stored, so nothing changes and no signal
        // is sent.
        return;
    }
    *pricing = ServicePricing(next);
    emit changed();
}

void LabTestFormState::addParameter()
{
    const QString name = m_newParameterName.trimmed();
    // A name of blanks only adds nothing and stays in the input field, which is cleared only after
    // a successful add.
    if (name.isEmpty())
        return;
    m_parameters.push_back(LabTestParameter(LabTestParameterFields{.name = name, .calculated = false}));
    m_newParameterName.clear();
    emit changed();
}

void LabTestFormState::removeParameter(int index)
{
    if (index < 0 || std::size_t(index) >= m_parameters.size())
        return;
    m_parameters.erase(m_parameters.begin() + index);
    emit changed();
}

void LabTestFormState::toggleParameterCalculated(int index)
{
    if (index < 0 || std::size_t(index) >= m_parameters.size())
        return;
    const LabTestParameter &parameter = m_parameters.at(std::size_t(index));
    // Replaces the entry with a new value that keeps the name and CPT code. A missing flag counts
    // as false, so the first toggle sets it to true.
    m_parameters[std::size_t(index)] = LabTestParameter(LabTestParameterFields{.name = parameter->name,
        .cptCode = parameter->cptCode,
        .calculated = !parameter->calculated.value_or(false)});
    emit changed();
}

void LabTestFormState::addInstruction()
{
    const QString text = m_newInstruction.trimmed();
    if (text.isEmpty())
        return;
    m_instructions.append(text);
    m_newInstruction.clear();
    emit changed();
}

void LabTestFormState::removeInstruction(int index)
{
    if (index < 0 || index >= m_instructions.size())
        return;
    m_instructions.removeAt(index);
    emit changed();
}

QString LabTestFormState::numberRule(const QString &text)
{
    // An empty field is accepted because numberOf() reads it as 0.
    if (text.isEmpty())
        return {};
    return readDecimal(text) ? QString() : kInvalidNumber;
}

QString LabTestFormState::reportingTimeRule(const QString &text)
{
    // Unlike a price, the reporting time may not be left empty, and it has to pass readWhole()
    // instead of readDecimal().
    if (text.isEmpty())
        return QStringLiteral("Reporting time is required");
    return CatalogueOptions::readWhole(text) ? QString() : kInvalidNumber;
}

bool LabTestFormState::runFieldRules()
{
    // Every rule runs even after one has failed, so one save marks all the bad fields at once.
    bool good = true;
    m_reportingTimeError = reportingTimeRule(m_reportingTime);
    good = good && m_reportingTimeError.isEmpty();
    // Drops the messages of the previous save before new ones are collected.
    m_errors.clear();
    for (const auto &[type, pricing] : m_pricing) {
        const std::array<QString, 3> &texts = m_texts[type];
        std::array<QString, 3> errors
            = {numberRule(texts[Base]), numberRule(texts[Offer]), numberRule(texts[Priority])};
        for (const QString &error : errors)
            good = good && error.isEmpty();
        m_errors[type] = errors;
    }
    // Sent when all is good as well, so that messages from an earlier save disappear.
    emit changed();
    return good;
}

std::optional<std::pair<QString, QColor>> LabTestFormState::validateForm() const
{
    // Checked first, and in orange; the negative numbers below are reported in red.
    if (m_pricing.empty())
        return std::pair{QStringLiteral("Please configure at least one service type"), FixedColors::orange};
    // The field rules look only at whether a text can be read, so the sign of the prices is tested
    // here. The first failing type in m_pricing order gives the message.
    for (const auto &[type, pricing] : m_pricing) {
        if (pricing->basePrice.value_or(0) < 0)
            return std::pair{
                halvo::title(type) + QStringLiteral(" base price cannot be negative"), FixedColors::red};
        if (pricing->offerPrice.value_or(0) < 0)
            return std::pair{
                halvo::title(type) + QStringLiteral(" offer price cannot be negative"), FixedColors::red};
    }
    // An unreadable time counts as 0 here, since runFieldRules() has refused it before this check.
    if (CatalogueOptions::readWhole(m_reportingTime).value_or(0) < 0)
        return std::pair{QStringLiteral("Reporting time cannot be negative"), FixedColors::red};
    return std::nullopt;
}

LabTestFormState::Json LabTestFormState::body() const
{
    // The JSON type keeps insertion order, so the keys follow m_pricing.
    Json pricing = Json::object();
    for (const auto &[type, entry] : m_pricing)
        pricing[wireString(type).toStdString()] = entry.toJson();
    Json instructions = Json::array();
    for (const QString &text : m_instructions)
        instructions.push_back(text.toStdString());
    Json parameters = Json::array();
    for (const LabTestParameter &parameter : m_parameters)
        parameters.push_back(parameter.toJson());
    // The page's submitMapping() later writes labId and testId again with its own values.
    Json out = {{"testId", m_test ? (*m_test)->id.toStdString() : std::string()},
        {"labId", m_labId.toStdString()}, {"labTestName", m_labTestName.trimmed().toStdString()},
        {"instructions", instructions}, {"pricing", pricing},
        {"reportingTimeInHours", CatalogueOptions::readWhole(m_reportingTime).value_or(0)},
        {"active", m_isActive}, {"parameters", parameters}};
    // The id is added only when an existing mapping has one; for a new mapping the key is absent
    // rather than null.
    if (m_mapping && (*m_mapping)->id)
        out["id"] = (*m_mapping)->id->toStdString();
    return out;
}

void LabTestFormState::submitForm()
{
    // The busy check keeps a second press from sending the same body twice.
    if (busy() || !m_initialized)
        return;
    if (!runFieldRules())
        return;
    if (const auto problem = validateForm()) {
        showMessage(problem->first, problem->second);
        return;
    }
    // Must come before submit(): the coroutine starts running at once and may clear the flag
    // before the call returns.
    setBusy(true);
    submit(QPointer<LabTestFormState>(this), body());
}

// The pointer is a parameter by value, so it lives in the coroutine and turns null if the form is
// destroyed while the action runs.
QCoro::Task<> LabTestFormState::submit(QPointer<LabTestFormState> self, Json body)
{
    if (self->m_submit) {
        // m_submit is destroyed along with the form, so the coroutine it starts must own its data
        // instead of using the function's captures.
        auto sending = self->m_submit(std::move(body));
        co_await std::move(sending);
    }
    // A successful save may close the dialog and take the form with it, so the form is checked
    // before it is touched again.
    if (!self)
        co_return;
    self->setBusy(false);
}

void LabTestFormState::showMessage(const QString &text, const QColor &color)
{
    // This overload hides the base class's showMessage(), which is why the call below names
    // ViewState.
    Toast toast;
    toast.message = text;
    toast.background = color;
    toast.foreground = Qt::white;
    // Every message of the form reports a failure of its checks.
    ViewState::showMessage(toast, MessageKind::Error);
}

} // namespace halvo
