/*
 * Holds a lab's payout account as the backend last gave it and, apart from it, the inputs of the
 * form that changes it. A fetch fills both; a refresh replaces the stored config and leaves the
 * inputs alone. Saving checks the inputs, builds the request from them and, on success, stores the
 * returned config and ends editing; deleting asks first, then drops the config. A masked account
 * number from the backend is kept outside the input field, in m_storedAccount, and is sent back
 * when no new number is typed.
 */
#include "settings/labpayoutconfigsettingsstate.h"

#include "backend/api/labapi.h"
#include "domain/enumkit.h"
#include "settings/panelkit/settingsconfirm.h"
#include "shell/common/failuretext.h"
#include "shell/theme/fixedcolors.h"
#include "shell/theme/themefonts.h"

#include <QDateTime>
#include <QRegularExpression>

namespace halvo {

namespace {

// True for one or more ASCII digits and nothing else. An empty text gives false, and \z, unlike $,
// lets no trailing newline through.
bool allDigits(const QString &text)
{
    static const QRegularExpression digits(QStringLiteral("\\A[0-9]+\\z"));
    return digits.match(text).hasMatch();
}

// The code points passed in belong to the Lucide font; with another family they would show other
// signs or none.
AppIconData glyph(char32_t codePoint)
{
    return AppIconData(IconGlyph{codePoint, ThemeFonts::lucideFamily()});
}

QString orDash(const std::optional<QString> &text)
{
    return text ? *text : QStringLiteral("-");
}

PayoutInfoLine line(const QString &label, const QString &value)
{
    return PayoutInfoLine{false, label, value};
}

// Carries the flag and no texts. _buildViewMode puts it ahead of an optional group, so the list
// never ends with one.
PayoutInfoLine divider()
{
    return PayoutInfoLine{true, {}, {}};
}

} // namespace

LabPayoutConfigSettingsState::LabPayoutConfigSettingsState(QObject *parent)
    : SettingsPanelState(parent)
{
}

// Stores the id and fetches nothing: m_config stays as it was until a fetch or refresh answers.
void LabPayoutConfigSettingsState::setLabId(const QString &labId)
{
    if (labId == m_labId)
        return;
    m_labId = labId;
    emit labIdChanged();
}

QString LabPayoutConfigSettingsState::selectedMethodWire() const
{
    return wireString(m_method);
}

// Compares the text with the wire form of each method. One that matches none leaves the choice as
// it was, with no signal.
void LabPayoutConfigSettingsState::selectMethod(const QString &wire)
{
    for (const EPayoutMethod method : allValues<EPayoutMethod>())
        if (wireString(method) == wire)
            selectMethod(method);
}

// Leaves the inputs of the other method in place, so switching back finds them again; request()
// sends those of the chosen method.
void LabPayoutConfigSettingsState::selectMethod(EPayoutMethod method)
{
    if (method == m_method)
        return;
    m_method = method;
    emit formChanged();
}

void LabPayoutConfigSettingsState::setAccountNumber(const QString &text)
{
    // As in the setters below, an equal value ends here, so a field that writes back its own text
    // causes no further signal.
    if (text == m_accountNumber)
        return;
    m_accountNumber = text;
    emit formChanged();
}

void LabPayoutConfigSettingsState::setIfscCode(const QString &text)
{
    if (text == m_ifsc)
        return;
    m_ifsc = text;
    emit formChanged();
}

void LabPayoutConfigSettingsState::setAccountHolderName(const QString &text)
{
    if (text == m_holder)
        return;
    m_holder = text;
    emit formChanged();
}

void LabPayoutConfigSettingsState::setAccountType(const QString &type)
{
    if (type == m_accountType)
        return;
    m_accountType = type;
    emit formChanged();
}

void LabPayoutConfigSettingsState::setUpiId(const QString &text)
{
    if (text == m_upiId)
        return;
    m_upiId = text;
    emit formChanged();
}

void LabPayoutConfigSettingsState::setConsentGiven(bool given)
{
    if (given == m_consent)
        return;
    m_consent = given;
    emit formChanged();
}

PayoutStatusLook LabPayoutConfigSettingsState::statusLookOf(std::optional<EPayoutVerificationStatus> status)
{
    using namespace FixedColors;
    if (!status)
        return {QStringLiteral("Unknown"), grey, glyph(0xE082)};
    // There is no default case, so a compiler that checks enum switches can point out a status
    // added later. The return after the switch covers a value that no case names.
    switch (*status) {
    case EPayoutVerificationStatus::PENDING:
        return {QStringLiteral("Pending Verification"), orange, glyph(0xE087)};
    case EPayoutVerificationStatus::VERIFIED:
        return {QStringLiteral("Verified"), green, glyph(0xE07C)};
    case EPayoutVerificationStatus::FAILED:
        return {QStringLiteral("Failed"), red, glyph(0xE077)};
    case EPayoutVerificationStatus::INVALID:
        return {QStringLiteral("Invalid"), red, glyph(0xE077)};
    }
    return {QStringLiteral("Unknown"), grey, glyph(0xE082)};
}

PayoutStatusLook LabPayoutConfigSettingsState::statusLook() const
{
    // Without a config the status counts as missing, which gives the Unknown look.
    return statusLookOf(m_config ? (*m_config)->verificationStatus : std::nullopt);
}

QString LabPayoutConfigSettingsState::methodTitleOf(EPayoutMethod method)
{
    return method == EPayoutMethod::BANK ? QStringLiteral("Bank Account") : QStringLiteral("UPI");
}

AppIconData LabPayoutConfigSettingsState::methodIconOf(EPayoutMethod method)
{
    return glyph(method == EPayoutMethod::BANK ? 0xE23A : 0xE204);
}

QString LabPayoutConfigSettingsState::methodTitle() const
{
    // The dereferences rely on hasMethod() being true only while a config with a payout method is
    // held; methodIcon() relies on the same.
    return hasMethod() ? methodTitleOf(*(*m_config)->payoutMethod) : QString();
}

AppIconData LabPayoutConfigSettingsState::methodIcon() const
{
    return hasMethod() ? methodIconOf(*(*m_config)->payoutMethod) : AppIconData();
}

// Builds the lines in groups: the account itself, then what the bank answered, then the
// verification. The last two appear only when their leading field is set, each behind a divider.
QList<PayoutInfoLine> LabPayoutConfigSettingsState::_buildViewMode() const
{
    QList<PayoutInfoLine> out;
    if (!m_config)
        return out;
    // The first star opens the optional, the second reaches the fields. The reference holds only
    // as long as m_config isn't replaced.
    const LabPayoutConfig::Fields &c = **m_config;
    // payoutMethod is optional and an unset one doesn't equal BANK, so such a config is shown
    // through its UPI ID.
    if (c.payoutMethod == EPayoutMethod::BANK) {
        out << line(QStringLiteral("Account Number"), _formatAccountNumber(c.accountNumber))
            << line(QStringLiteral("IFSC Code"), orDash(c.ifscCode))
            << line(QStringLiteral("Account Holder"), orDash(c.accountHolderName));
        if (c.accountType)
            out << line(QStringLiteral("Account Type"), *c.accountType);
    } else {
        out << line(QStringLiteral("UPI ID"), orDash(c.upiId));
    }
    // The match score is shown only together with the name it belongs to; a score of 87 reads
    // "87%".
    if (c.bankResponseName) {
        out << divider() << line(QStringLiteral("Name at Bank"), *c.bankResponseName);
        if (c.nameMatchScore)
            out << line(QStringLiteral("Name Match"), QString::number(*c.nameMatchScore) + u'%');
    }
    if (c.verifiedAt) {
        out << divider() << line(QStringLiteral("Verified On"), _formatDate(c.verifiedAt));
        // The verifier's name depends on verifiedAt: without a time of verification it isn't
        // shown.
        if (c.verifierName)
            out << line(QStringLiteral("Verified By"), *c.verifierName);
    }
    return out;
}

QList<PayoutInfoLine> LabPayoutConfigSettingsState::buildViewMode() const
{
    return _buildViewMode();
}

QVariantList LabPayoutConfigSettingsState::infoLineList() const
{
    QVariantList out;
    for (const PayoutInfoLine &l : _buildViewMode())
        out.append(QVariant::fromValue(l));
    return out;
}

QString LabPayoutConfigSettingsState::verificationMessage() const
{
    return m_config && (*m_config)->verificationMessage ? *(*m_config)->verificationMessage : QString();
}

// The value is what request() sends as the account type once it has been chosen, so it must be
// spelled as the backend expects. "CURRENT" is also what fillBankFrom falls back to.
QVariantList LabPayoutConfigSettingsState::accountTypeOptions()
{
    auto option = [](const char *label, const char *value) {
        return QVariantMap{{QStringLiteral("label"), QString::fromLatin1(label)},
            {QStringLiteral("value"), QString::fromLatin1(value)}};
    };
    return {option("Current Account", "CURRENT"), option("Savings Account", "SAVINGS")};
}

// Shows the last four characters: "123456789" becomes "XXXXXX6789".
QString LabPayoutConfigSettingsState::_formatAccountNumber(const std::optional<QString> &number)
{
    if (!number || number->isEmpty())
        return {};
    // A number that is already masked is returned as it is. So is one of four characters or fewer,
    // where right(4) would give the whole number anyway, behind a mask that hides nothing.
    if (number->startsWith(QLatin1String("XXXXXX")) || number->size() <= 4)
        return *number;
    return QStringLiteral("XXXXXX") + number->right(4);
}

QString LabPayoutConfigSettingsState::formatAccountNumber(const std::optional<QString> &number)
{
    return _formatAccountNumber(number);
}

QString LabPayoutConfigSettingsState::_formatDate(const std::optional<QString> &text)
{
    if (!text)
        return {};
    // The date and time as the text gives them: a zone in the text is kept, not converted.
    const QDateTime at = QDateTime::fromString(*text, Qt::ISODateWithMs);
    // A text that doesn't parse is shown unchanged rather than dropped.
    if (!at.isValid())
        return *text;
    const QDate d = at.date();
    const QTime t = at.time();
    // The order is day, month, year. The numbers are not padded, so a time of 09:05 shows as 9:5.
    return QStringLiteral("%1/%2/%3 %4:%5")
        .arg(d.day())
        .arg(d.month())
        .arg(d.year())
        .arg(t.hour())
        .arg(t.minute());
}

QString LabPayoutConfigSettingsState::formatDate(const std::optional<QString> &text)
{
    return _formatDate(text);
}

// Returns the first problem found, or an empty text when the inputs can be sent. Only the chosen
// method's inputs are checked, followed by the consent, which both methods need. _saveConfig
// relies on this check before it calls request().
QString LabPayoutConfigSettingsState::validationMessage() const
{
    if (m_method == EPayoutMethod::BANK) {
        static const QRegularExpression ifscRule(QStringLiteral("\\A[A-Z]{4}0[A-Z0-9]{6}\\z"));
        // Checks the number that would be sent, not just the field. With an empty field and
        // "XXXXXX6789" stored, the account is 10 characters long, so it passes the length test
        // below and goes back as it is.
        const QString account = sentAccountNumber();
        if (account.isEmpty())
            return QStringLiteral("Account number is required");
        // The field takes digits only: a typed masked number cannot stand for the stored one.
        if (!m_accountNumber.isEmpty() && !allDigits(m_accountNumber))
            return QStringLiteral("Please re-enter the full account number");
        if (account.size() < 9)
            return QStringLiteral("Invalid account number");
        if (m_ifsc.isEmpty())
            return QStringLiteral("IFSC code is required");
        // Four letters, a zero, then six letters or digits, 11 characters in all. The text is put
        // in upper case first, as request() does, so "abcd0123456" passes and is sent as
        // "ABCD0123456". The two places must stay in step.
        if (!ifscRule.match(m_ifsc.toUpper()).hasMatch())
            return QStringLiteral("Invalid IFSC code format");
        if (m_holder.isEmpty())
            return QStringLiteral("Account holder name is required");
    } else {
        if (m_upiId.isEmpty())
            return QStringLiteral("UPI ID is required");
        // Looks for an @ and nothing more; the rest of the ID is not checked here.
        if (!m_upiId.contains(u'@'))
            return QStringLiteral("Invalid UPI ID format");
    }
    if (!m_consent)
        return QStringLiteral("Please provide consent for verification");
    return {};
}

// A typed number wins over the stored one. fillBankFrom leaves at most one of the two filled, so
// an unmasked number is found in the field itself.
QString LabPayoutConfigSettingsState::sentAccountNumber() const
{
    return m_accountNumber.isEmpty() ? m_storedAccount : m_accountNumber;
}

// Copies the inputs of the chosen method alone; what was typed for the other method stays behind
// in the form.
LabPayoutUpdateRequest LabPayoutConfigSettingsState::request() const
{
    LabPayoutUpdateRequest::Fields f;
    f.payoutMethod = m_method;
    if (m_method == EPayoutMethod::BANK) {
        f.accountNumber = sentAccountNumber();
        f.ifscCode = m_ifsc.toUpper();
        f.accountHolderName = m_holder;
        f.accountType = m_accountType;
    } else {
        f.upiId = m_upiId;
    }
    // Set without looking at m_consent, so this is true only because _saveConfig has already
    // turned away inputs without consent. Another caller must run validationMessage() first too.
    f.consentObtained = true;
    return LabPayoutUpdateRequest(std::move(f));
}

// Emits modeChanged even if m_editing is the same. Callers that also end editing set the flag
// first, so that listeners see both changes together.
void LabPayoutConfigSettingsState::setConfig(std::optional<LabPayoutConfig> config)
{
    m_config = std::move(config);
    emit configChanged();
    emit modeChanged();
}

void LabPayoutConfigSettingsState::setEditing(bool editing)
{
    if (editing == m_editing)
        return;
    m_editing = editing;
    emit modeChanged();
}

// Doesn't signal; the callers emit formChanged once everything is filled.
void LabPayoutConfigSettingsState::fillBankFrom(const LabPayoutConfig &config)
{
    // A masked number stays out of the field (which takes digits only) and goes back unchanged
    // unless a new one is typed.
    const QString stored = config->accountNumber.value_or(QString());
    // "XXXXXX6789" goes to m_storedAccount and leaves the field empty; "123456789" goes to the
    // field and leaves m_storedAccount empty. Both are written each time, so nothing remains from
    // an earlier config. A missing number empties both.
    m_storedAccount = allDigits(stored) ? QString() : stored;
    m_accountNumber = allDigits(stored) ? stored : QString();
    m_ifsc = config->ifscCode.value_or(QString());
    m_holder = config->accountHolderName.value_or(QString());
    m_accountType = config->accountType.value_or(QStringLiteral("CURRENT"));
}

void LabPayoutConfigSettingsState::fillFrom(const LabPayoutConfig &config)
{
    // The method must be settled first, since it decides which inputs are filled below. A config
    // without one keeps the current choice.
    if (config->payoutMethod)
        m_method = *config->payoutMethod;
    if (m_method != EPayoutMethod::BANK)
        m_upiId = config->upiId.value_or(QString());
    else
        fillBankFrom(config);
    emit formChanged();
}

void LabPayoutConfigSettingsState::_fetchConfig()
{
    fetch(QPointer<LabPayoutConfigSettingsState>(this));
}

// The one request that fills the form as well as m_config, so it overwrites whatever has been
// typed.
QCoro::Task<> LabPayoutConfigSettingsState::fetch(QPointer<LabPayoutConfigSettingsState> self)
{
    self->m_loading = true;
    emit self->loadingChanged();
    try {
        LabApi api;
        auto call = api.getPayoutConfig(self->m_labId);
        const ApiResponse<LabPayoutConfig> answer = co_await std::move(call);
        if (!self)
            co_return;
        // A failure or no record: the lab has no account yet, and the form shows; a refusal of
        // the role says why over it.
        if (answer.success && answer.data) {
            self->setConfig(*answer.data);
            self->fillFrom(*answer.data);
        } else if (answer.refused()) {
            self->showOutcome(false, answer.message);
        }
    } catch (const std::exception &e) {
        // The exception may arrive after the wait, when the panel is already gone, so self is
        // tested again before the message.
        if (!self)
            co_return;
        self->showOutcome(false, QStringLiteral("Error fetching config: ") + FailureText::exception(e));
    }
    // Reached by success, refusal and exception alike; an early exit that skipped it would leave
    // the panel loading.
    self->m_loading = false;
    emit self->loadingChanged();
}

void LabPayoutConfigSettingsState::_refreshStatus()
{
    // A second refresh would ask the same question, and whichever ended first would clear the flag
    // for both.
    if (m_refreshing)
        return;
    refresh(QPointer<LabPayoutConfigSettingsState>(this));
}

void LabPayoutConfigSettingsState::refreshStatus()
{
    _refreshStatus();
}

QCoro::Task<> LabPayoutConfigSettingsState::refresh(QPointer<LabPayoutConfigSettingsState> self)
{
    self->m_refreshing = true;
    emit self->refreshingChanged();
    try {
        LabApi api;
        auto call = api.getPayoutConfig(self->m_labId);
        const ApiResponse<LabPayoutConfig> answer = co_await std::move(call);
        if (!self)
            co_return;
        if (answer.success && answer.data) {
            // fillFrom is left out on purpose here: a refresh brings the new status without
            // touching inputs that are being edited.
            self->setConfig(*answer.data);
            self->showOutcome(true, QStringLiteral("Status refreshed"));
        } else {
            self->showOutcome(false, answer.message);
        }
    } catch (const std::exception &e) {
        if (!self)
            co_return;
        self->showOutcome(false, QStringLiteral("Error refreshing: ") + FailureText::exception(e));
    }
    self->m_refreshing = false;
    emit self->refreshingChanged();
}

void LabPayoutConfigSettingsState::_startEditing()
{
    setEditing(true);
}

void LabPayoutConfigSettingsState::startEditing()
{
    _startEditing();
}

// Goes back to the stored config without asking the backend.
void LabPayoutConfigSettingsState::_cancelEditing()
{
    setEditing(false);
    // With no config, or one without a method, the form returns to the bank account.
    m_method = m_config && (*m_config)->payoutMethod ? *(*m_config)->payoutMethod : EPayoutMethod::BANK;
    if (m_config && (*m_config)->payoutMethod == EPayoutMethod::BANK)
        fillBankFrom(*m_config);
    else
        m_upiId = m_config ? (*m_config)->upiId.value_or(QString()) : QString();
    // Consent is given anew for each edit, so one that was cancelled doesn't carry over.
    m_consent = false;
    emit formChanged();
}

void LabPayoutConfigSettingsState::cancelEditing()
{
    _cancelEditing();
}

void LabPayoutConfigSettingsState::_saveConfig()
{
    // One save at a time: each one starts a verification transaction.
    if (busy())
        return;
    const QString problem = validationMessage();
    if (!problem.isEmpty()) {
        showOutcome(false, problem);
        return;
    }
    // The request is built now, so edits made while the save runs don't change what is sent.
    save(QPointer<LabPayoutConfigSettingsState>(this), request());
}

void LabPayoutConfigSettingsState::saveConfig()
{
    _saveConfig();
}

QCoro::Task<> LabPayoutConfigSettingsState::save(
    QPointer<LabPayoutConfigSettingsState> self, LabPayoutUpdateRequest request)
{
    return self->saveWith<LabApi>(
        self.data(),
        [labId = self->m_labId, request = std::move(request)](LabApi &api) {
            return api.createOrUpdatePayoutConfig(labId, request);
        },
        [](LabPayoutConfigSettingsState &panel, ApiResponse<LabPayoutConfig> answer) {
            // A success without a config counts as a failure, as there would be nothing to store
            // and show.
            if (answer.success && answer.data) {
                // Written directly instead of through setEditing, because setConfig emits
                // modeChanged right after it.
                panel.m_editing = false;
                panel.setConfig(*answer.data);
                panel.showOutcome(true, QStringLiteral("Payout config saved successfully"));
            } else {
                panel.showOutcome(false, answer.message);
            }
        });
}

void LabPayoutConfigSettingsState::_deleteConfig()
{
    // The backend deletes by id, so a config without one can't be deleted from here.
    if (!m_config || !(*m_config)->id || busy())
        return;
    // The id is passed by value, so a refresh that replaces m_config while the question is open
    // doesn't change which config is deleted.
    remove(QPointer<LabPayoutConfigSettingsState>(this), *(*m_config)->id);
}

void LabPayoutConfigSettingsState::deleteConfig()
{
    _deleteConfig();
}

QCoro::Task<> LabPayoutConfigSettingsState::remove(QPointer<LabPayoutConfigSettingsState> self, qint64 id)
{
    auto asking = SettingsConfirm::ask(self->view(),
        {.title = QStringLiteral("Delete Payout Config"),
            .message = QStringLiteral("Are you sure you want to delete this payout configuration?"),
            .confirmText = QStringLiteral("Delete"),
            .confirmColor = FixedColors::red});
    const bool yes = co_await std::move(asking);
    // The order matters: the panel may have been destroyed while the question was open, and
    // everything below reaches through self.
    if (!self || !yes)
        co_return;
    auto deleting = self->saveWith<LabApi>(
        self.data(),
        [labId = self->m_labId, id](LabApi &api) {
            return api.deletePayoutConfig(labId, id);
        },
        [](LabPayoutConfigSettingsState &panel, ApiResponse<LabPayoutConfig> answer) {
            if (answer.success) {
                panel.m_editing = false;
                panel.setConfig(std::nullopt);
                // No stored number is left for an empty field to stand for.
                panel.m_storedAccount.clear();
                // Sent after m_storedAccount is cleared, so that a listener which checks the form
                // again no longer counts the old number.
                emit panel.formChanged();
                panel.showOutcome(true, QStringLiteral("Payout config deleted"));
            } else {
                panel.showOutcome(false, answer.message);
            }
        });
    co_await std::move(deleting);
}

} // namespace halvo
