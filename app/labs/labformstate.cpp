/*
 * Keeps the working state of the lab form and carries it to and from the lab API. firstLoad starts
 * the fetches, fillFrom spreads a fetched lab over the working members, the setters and pickers
 * change them, and buildLab gathers them again for save. Whether m_lab is set decides between
 * update and create, and it also supplies the id and the active flag. Coroutines that use the form
 * after an await do so through a QPointer tested first, since the page may have closed meanwhile.
 */
#include "labs/labformstate.h"

#include "backend/api/labapi.h"
#include "backend/apipath.h"
#include "backend/helpers/validationhelper.h"
#include "shell/common/customtextformfieldrules.h"
#include "shell/common/widthclass.h"
#include "shell/routing/router.h"
#include "shell/theme/fixedcolors.h"

#include <QDebug>

#include <nlohmann/json.hpp>

#include <type_traits>

namespace halvo {

namespace {

// One row per text. validateFields pairs rows and texts by index, so a new field needs its row at
// the same place as in the enum. A null validator leaves just the check that the label and the
// required flag call for.
struct FieldRule {
    const char *label;
    bool required;
    std::optional<QString> (*validator)(const QString &);
};

// The rules of the nine texts, in the order of LabFormState::Field.
constexpr FieldRule fieldRules[LabFormState::FieldCount] = {
    {"Lab Name", true, nullptr},
    {"Email", true, &ValidationHelper::validateEmail},
    {"Phone", true, &ValidationHelper::validatePhone},
    {"Address Line 1", true, nullptr},
    {"Address Line 2", false, nullptr},
    {"City", true, nullptr},
    {"State", true, nullptr},
    {"Country", true, nullptr},
    {"Pin code", true, &ValidationHelper::validatePincode},
};

struct StepInfo {
    const char *name;
    const char *icon;
};

// submitProblem names the first two rows by index, so moving a step here also means changing it
// there.
constexpr StepInfo stepInfos[LabFormState::stepCount] = {
    {"Basic Info", "building-2"},
    {"Address", "map-pin"},
    {"Documents", "file-text"},
    {"Location", "map"},
};

QString errorText(const std::exception &e)
{
    return QString::fromUtf8(e.what());
}

} // namespace

LabFormState::LabFormState(QObject *parent)
    : ScreenState(parent)
{
    // wide() is computed from the media width on each read, so a media change has to be passed on
    // for bindings to read it again.
    connect(this, &ViewState::mediaChanged, this, &LabFormState::layoutChanged);
}

// The id is fixed once loading has started, because the fetch and the choice of mode depend on it.
// statusChanged is needed as well, since settledArea gives a different area as soon as an id is
// present.
void LabFormState::setLabId(const QString &id)
{
    if (started() || id == m_labId)
        return;
    m_labId = id;
    emit modeChanged();
    emit statusChanged();
}

// Unlike the lab id this may change at any time, because save reads it only when the server has
// accepted the lab.
void LabFormState::setSuccessLocation(const QString &location)
{
    if (location == m_successLocation)
        return;
    m_successLocation = location;
    emit modeChanged();
}

QString LabFormState::title() const
{
    return editing() ? QStringLiteral("Edit Lab") : QStringLiteral("Create New Lab");
}

QString LabFormState::subtitle() const
{
    return editing() ? QStringLiteral("Update your laboratory information")
                     : QStringLiteral("Fill in the details to register your laboratory");
}

QString LabFormState::headerIcon() const
{
    return editing() ? QStringLiteral("notebook-pen") : QStringLiteral("plus");
}

QString LabFormState::labPageLocation() const
{
    return editing() ? QStringLiteral("/labs/") + apipath::segment(m_labId) : QString();
}

bool LabFormState::wide() const
{
    return widthClassOf(mediaWidth()) == WidthClass::Desktop;
}

QColor LabFormState::documentsAccent()
{
    return FixedColors::purple;
}

QColor LabFormState::locationAccent()
{
    return FixedColors::amber;
}

// Create mode has nothing to wait for. In edit mode the time before the start counts as loading,
// otherwise the error view would show while m_lab is still empty; once loading ends, m_lab alone
// decides.
ScreenState::ContentArea LabFormState::settledArea() const
{
    if (!editing())
        return ContentArea::Content;
    if (loading() || !started())
        return ContentArea::Loading;
    return m_lab ? ContentArea::Content : ContentArea::Error;
}

// Derived from m_step on each call. At step 1, step 0 is reached and done, step 1 is reached and
// current, and steps 2 and 3 are neither.
QList<LabFormStep> LabFormState::steps() const
{
    QList<LabFormStep> out;
    for (int i = 0; i < stepCount; ++i) {
        LabFormStep step;
        step.name = QString::fromLatin1(stepInfos[i].name);
        step.icon = QString::fromLatin1(stepInfos[i].icon);
        step.reached = i <= m_step;
        step.done = i < m_step;
        step.current = i == m_step;
        step.last = i == stepCount - 1;
        out.append(step);
    }
    return out;
}

QVariantList LabFormState::stepList() const
{
    QVariantList out;
    for (const LabFormStep &step : steps())
        out.append(QVariant::fromValue(step));
    return out;
}

// Refuses FieldCount and anything outside the enum, and stays silent for an unchanged text. The
// field's error is left alone: a message stays until the next Submit checks the fields again.
void LabFormState::setText(Field field, const QString &text)
{
    if (field < 0 || field >= FieldCount || m_texts.at(field) == text)
        return;
    m_texts.at(field) = text;
    emit fieldsChanged();
}

// Uses six decimals, so 12.5 and -3.25 read "Lat: 12.500000, Lng: -3.250000".
QString LabFormState::locationText() const
{
    if (!hasLocation())
        return {};
    return QStringLiteral("Lat: %1, Lng: %2").arg(*m_latitude, 0, 'f', 6).arg(*m_longitude, 0, 'f', 6);
}

// Goes on after the first problem, so that every field gets its message in one pass.
bool LabFormState::validateFields()
{
    bool ok = true;
    for (int i = 0; i < FieldCount; ++i) {
        const FieldRule &rule = fieldRules[i];
        CustomTextFormFieldRules::Validator validator;
        if (rule.validator)
            validator = rule.validator;
        const std::optional<QString> problem = CustomTextFormFieldRules::validate(
            m_texts.at(i), QString::fromLatin1(rule.label), rule.required, validator);
        // Also clears the message of a field that now passes.
        m_errors.at(i) = problem.value_or(QString());
        ok = ok && !problem;
    }
    emit errorsChanged();
    return ok;
}

// Fields before Address1 belong to step 0, the others to step 1, and each step is named once.
// Errors in Email, City and State give "Fix the marked fields on Basic Info and Address to
// submit."
QString LabFormState::submitProblem() const
{
    QStringList steps;
    for (int i = 0; i < FieldCount; ++i) {
        const QString step = QString::fromLatin1(stepInfos[i < Address1 ? 0 : 1].name);
        if (!m_errors.at(i).isEmpty() && !steps.contains(step))
            steps << step;
    }
    if (steps.isEmpty())
        return {};
    return QStringLiteral("Fix the marked fields on %1 to submit.").arg(steps.join(QStringLiteral(" and ")));
}

// A mandatory type counts as present when some working document carries its slug. Both parts can
// appear together, the documents on the first line and the location on the second.
QString LabFormState::additionalFieldsProblem() const
{
    QStringList missing;
    for (const DocumentType &type : m_types)
        if (type->mandatory
            && std::none_of(m_documents.begin(), m_documents.end(), [&type](const Document &d) {
                   return d->documentType == type->slug;
               }))
            missing << type->title;
    QString text;
    if (!missing.isEmpty())
        text = QStringLiteral("Missing required documents: ") + missing.join(QStringLiteral(", "))
            + QStringLiteral(".\n");
    if (!hasLocation())
        text += QStringLiteral("Location is required.");
    return text;
}

bool LabFormState::_validateAdditionalFields()
{
    const QString problem = additionalFieldsProblem();
    if (problem.isEmpty())
        return true;
    showMessage(problem, false);
    qInfo().noquote() << "Form validation failed.";
    return false;
}

// Gathers the working members into a record without changing them.
Lab LabFormState::buildLab() const
{
    LabFields f;
    // A new lab has no id and starts out active; an edited one keeps both values from the loaded
    // record, as the form has no field for them.
    f.id = m_lab ? (*m_lab)->id : std::nullopt;
    f.name = text(Name);
    f.email = text(Email);
    f.phone = text(Phone);
    f.address = Address(
        AddressFields{text(Address1), text(Address2), text(City), text(State), text(Country), text(PinCode)});
    if (hasLocation())
        f.location = Location(LocationFields{std::nullopt, *m_latitude, *m_longitude});
    f.documents = List<Document>(std::vector<Document>(m_documents.begin(), m_documents.end()));
    f.active = m_lab ? (*m_lab)->active : true;
    return Lab(f);
}

Json LabFormState::body() const
{
    return buildLab().toJson();
}

// Neither task is awaited, so the document types do not wait for the lab and are fetched even if
// the lab fails.
void LabFormState::firstLoad()
{
    emit statusChanged();
    if (editing())
        _fetchLabDetails();
    _fetchDocumentTypes();
}

void LabFormState::reload()
{
    // Fetching again with a lab already loaded would let fillFrom overwrite the user's edits, and
    // the loading test prevents a second request beside a running one.
    if (editing() && !m_lab && !loading())
        _fetchLabDetails();
}

// Moves on without checking the fields, which wait for Submit, and does nothing on the last step.
void LabFormState::_nextStep()
{
    if (m_step < stepCount - 1)
        setStep(m_step + 1, true);
}

void LabFormState::nextStep()
{
    _nextStep();
}

void LabFormState::_previousStep()
{
    if (m_step > 0)
        setStep(m_step - 1, true);
}

void LabFormState::previousStep()
{
    _previousStep();
}

// In create mode the limit is the current step, not the furthest one visited: after going back
// from step 2 to step 0, step 2 is refused until Next leads there again. Tapping the current step
// still emits the jump and returns true.
bool LabFormState::selectStep(int index)
{
    if (index < 0 || index >= stepCount || (!editing() && index > m_step))
        return false;
    emit jumpRequested(index);
    setStep(index, false);
    return true;
}

QCoro::Task<> LabFormState::_fetchLabDetails()
{
    QPointer<LabFormState> self(this);
    setLoading(true);
    setError(std::nullopt);
    std::optional<ApiResponse<Lab>> answer;
    QString failure;
    try {
        LabApi api;
        auto call = api.getLab(m_labId);
        answer = co_await std::move(call);
    } catch (const std::exception &e) {
        failure = errorText(e);
    }
    // Tested before either outcome is handled, because both of them touch the form.
    if (!self)
        co_return;
    // A successful answer without a lab counts as a failure too, and its message is shown as it
    // came; only exceptions get the "An error occurred" prefix.
    if (answer && answer->success && answer->data) {
        self->m_lab = answer->data;
        self->fillFrom(*answer->data);
    } else {
        const QString message = answer ? answer->message : failure;
        qWarning().noquote() << "Error fetching lab details: " + message;
        self->setError(message);
        self->showMessage(answer ? message : QStringLiteral("An error occurred: ") + message, false);
    }
    // Comes last, so that settledArea finds m_lab already decided when it stops reporting Loading.
    self->setLoading(false);
}

void LabFormState::fillFrom(const Lab &lab)
{
    const std::optional<Address> &address = lab->address;
    // Reads one address member by pointer. Some members are plain strings and others optional, so
    // the branch is chosen at compile time; a missing address or value becomes an empty text.
    const auto part = [&address](auto member) {
        if (!address)
            return QString();
        if constexpr (std::is_same_v<std::decay_t<decltype((*address).fields().*member)>, QString>)
            return (*address).fields().*member;
        else
            return ((*address).fields().*member).value_or(QString());
    };
    // The order must be that of the Field enum, because the texts are read by index.
    m_texts = {lab->name, lab->email.value_or(QString()), lab->phone.value_or(QString()),
        part(&AddressFields::address1), part(&AddressFields::address2), part(&AddressFields::city),
        part(&AddressFields::state), part(&AddressFields::country), part(&AddressFields::pinCode)};
    if (lab->location) {
        m_latitude = (*lab->location)->latitude;
        m_longitude = (*lab->location)->longitude;
    } else {
        // Both halves are cleared, so a lab without a location cannot keep an earlier position.
        m_latitude.reset();
        m_longitude.reset();
    }
    m_documents.clear();
    if (lab->documents)
        for (const Document &document : *lab->documents)
            m_documents.append(document);
    // Emitted after all members are filled, so a listener never sees the new texts beside the old
    // documents.
    emit fieldsChanged();
    emit locationChanged();
    emit documentsChanged();
}

// The checks run in order and stop at the first that fails, so missing documents are reported only
// once the texts pass. Nothing of the form is used after the await, hence no QPointer here.
QCoro::Task<> LabFormState::_submitForm()
{
    // save sets busy before it first suspends, so a second Submit during a running save ends here.
    if (busy())
        co_return;
    if (!validateFields()) {
        qInfo().noquote() << "Form validation failed.";
        co_return;
    }
    if (!_validateAdditionalFields())
        co_return;
    // The edit page only ever updates the lab it loaded.
    if (editing() && !m_lab)
        co_return;
    const Json payload = body();
    qInfo().noquote() << "Generated Payload: " + QString::fromStdString(payload.dump());
    auto saving = save(payload);
    co_await std::move(saving);
}

QCoro::Task<> LabFormState::save(Json body)
{
    QPointer<LabFormState> self(this);
    setBusy(true);
    std::optional<ApiResponse<Lab>> answer;
    QString failure;
    try {
        LabApi api;
        // Read before the first await, while the form is certain to exist. The body is moved in
        // one branch only.
        if (m_lab) {
            auto call = api.updateLab((*m_lab)->id.value_or(QString()), std::move(body));
            answer = co_await std::move(call);
        } else {
            auto call = api.createLab(std::move(body));
            answer = co_await std::move(call);
        }
    } catch (const std::exception &e) {
        failure = errorText(e);
    }
    if (!self)
        co_return;
    if (answer && answer->success && answer->data) {
        const Lab &saved = *answer->data;
        ChangeNotes::publish(
            ChangeNotes::Kind::Lab, saved->id.value_or(QString()), QVariant::fromValue(saved), self);
        self->showMessage(answer->message, true);
        self->setBusy(false);
        // Copied before the signal, because a handler of saved() may close the form.
        const QString location = self->m_successLocation;
        emit self->saved();
        // The go replaces this page; nothing of it is touched afterwards.
        if (!location.isEmpty())
            Router::instance()->go(location);
        co_return;
    }
    // The texts and documents are untouched, so after a refusal or an exception the user can
    // correct them and submit again.
    self->showMessage(answer ? answer->message : QStringLiteral("An error occurred: ") + failure, false);
    self->setBusy(false);
}

QCoro::Task<> LabFormState::_pickLocation()
{
    QPointer<LabFormState> self(this);
    // Without a position the picker receives invalid variants, not zeros, which would be a real
    // place on the map.
    const QVariantMap properties{
        {QStringLiteral("initialLatitude"), m_latitude ? QVariant(*m_latitude) : QVariant()},
        {QStringLiteral("initialLongitude"), m_longitude ? QVariant(*m_longitude) : QVariant()}};
    auto picking = Router::instance()->pushPage(QStringLiteral("AddressPickerScreen"), properties);
    const std::optional<QVariant> picked = co_await std::move(picking);
    if (!self)
        co_return;
    // A closed picker gives an empty map, whose missing values fail the number conversion, so
    // cancelling and an unusable answer take the same way out and the earlier position stays.
    const QVariantMap map = picked ? picked->toMap() : QVariantMap();
    bool latOk = false;
    bool lngOk = false;
    const double latitude = map.value(QStringLiteral("latitude")).toDouble(&latOk);
    const double longitude = map.value(QStringLiteral("longitude")).toDouble(&lngOk);
    if (!latOk || !lngOk) {
        qInfo().noquote() << "Location selection was cancelled.";
        co_return;
    }
    qInfo().noquote() << "Selected location: " << map;
    self->m_latitude = latitude;
    self->m_longitude = longitude;
    emit self->locationChanged();
}

// slides shares the stepChanged signal with the step, so both are set before it is emitted. When
// the step does not change, the earlier slides value stays too.
void LabFormState::setStep(int step, bool slides)
{
    if (step == m_step)
        return;
    m_step = step;
    m_slides = slides;
    emit stepChanged();
}

} // namespace halvo
