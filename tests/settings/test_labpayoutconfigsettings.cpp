// The Payout Config panel's state against the loopback backend, with the root view's presenter for
// the delete confirmation: masking and dates, how the first load fills the form, the view mode's
// lines, the checks in order, the request bodies, editing and cancelling, delete, one save at a
// time, and each failure keeping the form. The account numbers used are registered secrets, so a
// log line that holds one fails the test.

#include "backend/environment.h"
#include "settings/labpayoutconfigsettingsstate.h"
#include "shell/feedback/widgetpresenterstate.h"
#include "shell/theme/fixedcolors.h"

#include "loopbacksession.h"
#include "secretscan.h"
#include "splashhold.h"
#include "viewtest.h"

#include <QSignalSpy>
#include <QtTest>

#include <nlohmann/json.hpp>

#include <memory>

using namespace halvo;
using Json = nlohmann::ordered_json;

namespace {

// The three paths are relative to the service endpoint. The constants below add the lab id, and
// for a delete the record's id as well.
const Json kEndpoints = {{"endpoints",
    {{"labPayout",
        {{"serviceEndpoint", "/lab/v1/payout"},
            {"endpoints",
                {{"getConfig", "/config"}, {"createOrUpdateConfig", "/config/save"},
                    {"deleteConfig", "/config/delete"}}}}}}}};

const QString kGet = QStringLiteral("/lab/v1/payout/config/lab-7");
const QString kSave = QStringLiteral("/lab/v1/payout/config/save/lab-7");
// The 12 is the id in bankConfig() and upiConfig(); the two have to change together.
const QString kDelete = QStringLiteral("/lab/v1/payout/config/delete/lab-7/12");
// The leading zeros show that the number is handled as text from end to end. The two accounts end
// in different digits, 6789 and 5501, so a masked line tells which one is shown.
const char *const kAccount = "000123456789";
const char *const kNewAccount = "918273645501";
const char *const kUpi = "central.diag@okhdfcbank";

// A verified bank record without any upiId key. The tests take keys out or change them to get the
// other cases.
Json bankConfig()
{
    return {{"id", 12}, {"labId", "lab-7"}, {"payoutMethod", "BANK"}, {"accountNumber", kAccount},
        {"ifscCode", "HDFC0000123"}, {"accountHolderName", "Central Diagnostics"}, {"accountType", "SAVINGS"},
        {"verificationStatus", "VERIFIED"}};
}

// A pending UPI record that has no bank keys at all, so whatever appears in the bank inputs after
// loading it did not come from the record.
Json upiConfig()
{
    return {{"id", 12}, {"labId", "lab-7"}, {"payoutMethod", "UPI"}, {"upiId", kUpi},
        {"verificationStatus", "PENDING"}};
}

// In this panel the GET answers are wrapped in the envelope too. ok(nullptr) is a success without
// a record, which the tests use as a lab with no payout account.
Json ok(const Json &data, const char *message = "OK")
{
    return {{"success", true}, {"message", message}, {"data", data}};
}

// Key order counts when two dumps are compared, since Json is ordered_json. The data functions
// also use this to carry a record through a QString column; the test parses it back.
QString dumped(const Json &json)
{
    return QString::fromStdString(json.dump());
}

// The view mode's lines as "label=value", a divider as "--".
QStringList panelLines(const LabPayoutConfigSettingsState &state)
{
    // Takes the lines in the order of the view, so a test compares their order and the place of
    // the dividers along with the values.
    QStringList out;
    for (const PayoutInfoLine &l : state.buildViewMode())
        out << (l.divider ? QStringLiteral("--") : l.label + u'=' + l.value);
    return out;
}

// Joins the seven inputs in a fixed order: method, account number, IFSC code, holder, account
// type, UPI ID, consent. An untouched form reads "BANK||||CURRENT||-", with the empty inputs as
// nothing between two bars and "-" for no consent.
QString formText(const LabPayoutConfigSettingsState &state)
{
    return QStringList{state.selectedMethodWire(), state.accountNumber(), state.ifscCode(),
        state.accountHolderName(), state.accountType(), state.upiId(),
        state.consentGiven() ? QStringLiteral("consent") : QStringLiteral("-")}
        .join(u'|');
}

} // namespace

// The cases share one session, server and window, as Qt Test runs them on the same object. init()
// starts each case afresh; cleanup() closes leftover popups and restores the base URL.
class LabPayoutConfigSettingsTest : public QObject {
    Q_OBJECT

    test::LoopbackSession m_session{kEndpoints};
    // Refers into m_session, which therefore has to be declared, and so initialised, before it.
    test::FakeBackend &m_server = m_session.server();
    test::ViewWindow m_view;

    WidgetPresenterState *presenter() { return WidgetPresenterState::forWindow(&m_view); }

    // Gives a state that has not been started. Tests that watch the first load use it directly, so
    // that they can attach a spy before start().
    std::unique_ptr<LabPayoutConfigSettingsState> make()
    {
        auto state = std::make_unique<LabPayoutConfigSettingsState>();
        state->setLabId(QStringLiteral("lab-7"));
        state->setView(m_view.rootObject());
        return state;
    }

    // A state after its first load of this answer.
    std::unique_ptr<LabPayoutConfigSettingsState> loaded(const Json &answer)
    {
        // The first GET stays in the recorded requests here. Tests therefore take a count
        // beforehand, look at the last request or count by method.
        m_server.on("GET", kGet).reply(200, answer);
        auto state = make();
        state->start();
        // A failing QTRY macro does a plain return, which would not compile in a function that
        // returns a pointer. In the void lambda it ends the wait only, and the state is still
        // returned.
        [&] {
            QTRY_VERIFY(!state->isLoading());
        }();
        return state;
    }

    PresentationRequest *waitForPopup()
    {
        // Takes the last popup without excluding an older one, so a test has to wait until the
        // previous popup is gone before it asks for the next. Null after three seconds.
        if (!QTest::qWaitFor(
                [this] {
                    return presenter()->open();
                },
                3000))
            return nullptr;
        return presenter()->requests()->requests().last();
    }

    // Selects BANK before filling, so a test that wants another method has to select it
    // afterwards. The account type and the UPI ID are left as they are.
    void fillBank(LabPayoutConfigSettingsState &state, const QString &account, const QString &ifsc,
        const QString &holder, bool consent)
    {
        state.selectMethod(EPayoutMethod::BANK);
        state.setAccountNumber(account);
        state.setIfscCode(ifsc);
        state.setAccountHolderName(holder);
        state.setConsentGiven(consent);
    }

private slots:
    void initTestCase()
    {
        // Registered before any state exists, so that the log lines of every case are checked.
        test::registerSecret(QString::fromLatin1(kAccount));
        test::registerSecret(QString::fromLatin1(kNewAccount));
        test::registerSecret(QString::fromLatin1(kUpi));
        test::prepareViewTest();
        test::holdSplash();
        QCOMPARE(m_view.loadRoot(), QString());
        QVERIFY(m_view.showExposed());
    }

    void init() { m_session.newCase(); }

    void cleanup()
    {
        // A test that fails halfway can leave its confirmation open, and the next waitForPopup()
        // would pick that one up. Five rounds are the limit, after which the check below fails
        // instead of the loop running on.
        for (int i = 0; i < 5 && presenter()->open(); ++i) {
            presenter()->dismissTop();
            QTest::qWait(100);
        }
        QTRY_VERIFY(!presenter()->open());
        // Rows that reset the environment or point it elsewhere put the address back themselves,
        // but not when a check fails before that.
        m_session.useBaseUrl(m_server.baseUrl());
    }

    void masking_data()
    {
        QTest::addColumn<QVariant>("number");
        QTest::addColumn<QString>("shown");
        // An invalid QVariant stands for an absent number and becomes nullopt in the test; the
        // empty row is a present but empty text. Both show nothing.
        QTest::newRow("absent") << QVariant() << "";
        QTest::newRow("empty") << QVariant(QString()) << "";
        // The last four characters are kept behind a fixed six X, whatever the length: twelve, ten
        // and five digits all give ten characters.
        QTest::newRow("twelve digits") << QVariant("123456789012") << "XXXXXX9012";
        QTest::newRow("ten digits") << QVariant("0123456789") << "XXXXXX6789";
        QTest::newRow("five") << QVariant("12345") << "XXXXXX2345";
        // Four characters are the limit: with nothing before the last four there is nothing to
        // hide. One more, as in the row above, and the mask appears.
        QTest::newRow("four, unchanged") << QVariant("1234") << "1234";
        // Masking this again would give "XXXXXX2345" and lose the 1. A number that comes masked is
        // therefore shown as it is.
        QTest::newRow("already masked") << QVariant("XXXXXX12345") << "XXXXXX12345";
    }
    void masking()
    {
        QFETCH(QVariant, number);
        QFETCH(QString, shown);
        const std::optional<QString> value
            = number.isValid() ? std::optional(number.toString()) : std::nullopt;
        QCOMPARE(LabPayoutConfigSettingsState::formatAccountNumber(value), shown);
    }

    // Day/month/year hour:minute without leading zeros, in the text's own zone.
    void dates_data()
    {
        QTest::addColumn<QVariant>("text");
        QTest::addColumn<QString>("shown");
        QTest::newRow("absent") << QVariant() << "";
        // The parts are printed as plain numbers, so 09:07 on 5 March becomes "5/3/2025 9:7".
        QTest::newRow("no zone") << QVariant("2025-03-05T09:07:00") << "5/3/2025 9:7";
        QTest::newRow("UTC stays UTC") << QVariant("2025-03-05T23:59:00Z") << "5/3/2025 23:59";
        // In UTC this moment is 03:37, and on a machine in another zone it would differ again. The
        // time as written, 9:7, has to be shown wherever the test runs.
        QTest::newRow("offset kept") << QVariant("2025-03-05T09:07:00+05:30") << "5/3/2025 9:7";
        // The fraction is read and not shown, and the last day of the year stays the last day
        // because nothing is converted.
        QTest::newRow("milliseconds, west") << QVariant("2025-12-31T00:05:09.250-08:00") << "31/12/2025 0:5";
        // A text that cannot be read as a date is shown unchanged instead of as an empty line.
        QTest::newRow("unreadable") << QVariant("yesterday noon") << "yesterday noon";
    }
    void dates()
    {
        QFETCH(QVariant, text);
        QFETCH(QString, shown);
        const std::optional<QString> value = text.isValid() ? std::optional(text.toString()) : std::nullopt;
        QCOMPARE(LabPayoutConfigSettingsState::formatDate(value), shown);
    }

    // The form takes the record's method and only that method's inputs.
    void firstLoadFillsTheForm_data()
    {
        QTest::addColumn<QString>("record");
        QTest::addColumn<QString>("form");
        QTest::newRow("bank") << dumped(bankConfig())
                              << "BANK|000123456789|HDFC0000123|Central Diagnostics|SAVINGS||-";
        // The record has no account type, so that input keeps its starting value "CURRENT"; the
        // other bank inputs stay empty.
        QTest::newRow("upi") << dumped(upiConfig()) << "UPI||||CURRENT|central.diag@okhdfcbank|-";
        // Missing keys leave their inputs at the starting values: an empty IFSC code and
        // "CURRENT".
        Json noType = bankConfig();
        noType.erase("accountType");
        noType.erase("ifscCode");
        QTest::newRow("bank without type or IFSC")
            << dumped(noType) << "BANK|000123456789||Central Diagnostics|CURRENT||-";
        // The record still holds a UPI ID, and it is given an account number here. The form falls
        // back to BANK and takes the account number, while the UPI ID is not filled in.
        Json noMethod = upiConfig();
        noMethod.erase("payoutMethod");
        noMethod["accountNumber"] = kAccount;
        QTest::newRow("no method: the bank inputs") << dumped(noMethod) << "BANK|000123456789|||CURRENT||-";
    }
    void firstLoadFillsTheForm()
    {
        QFETCH(QString, record);
        QFETCH(QString, form);
        auto state = make();
        QSignalSpy messages(state.get(), &SettingsPanelState::messageShown);
        m_server.on("GET", kGet).reply(200, ok(Json::parse(record.toStdString())));
        state->start();
        QVERIFY(state->isLoading());
        QTRY_VERIFY(!state->isLoading());
        QCOMPARE(formText(*state), form);
        QVERIFY(state->hasConfig());
        // A record on file means that the view mode is shown first; the form is filled already but
        // appears only with startEditing().
        QVERIFY(!state->showsForm());
        QCOMPARE(messages.size(), 0);
    }

    // Without an account (refused, 500, not JSON, no record) the form shows with no message; a
    // throw tells it.
    void firstLoadFailures_data()
    {
        // The message column is empty for the kinds that stay silent. Only the thrown error, which
        // comes from the missing base URL, is told to the user.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("message");
        QTest::newRow("refused") << "refused"
                                 << "";
        QTest::newRow("500") << "500"
                             << "";
        QTest::newRow("not JSON") << "text"
                                  << "";
        QTest::newRow("no record") << "null"
                                   << "";
        QTest::newRow("closed") << "closed"
                                << "";
        QTest::newRow("a throw") << "throw"
                                 << "Error fetching config: Exception: API_BASE_URL is not configured";
    }
    void firstLoadFailures()
    {
        QFETCH(QString, kind);
        QFETCH(QString, message);
        test::FakeRoute &route = m_server.on("GET", kGet);
        // The refusal and the 500 both carry a complete bank record. The empty form expected below
        // shows that the record is ignored when the success flag or the status says failure.
        if (kind == u"refused")
            route.reply(200, {{"success", false}, {"message", "No config"}, {"data", bankConfig()}});
        else if (kind == u"500")
            route.reply(500, ok(bankConfig()));
        else if (kind == u"text")
            route.replyText(200, "<html>gateway</html>");
        else if (kind == u"null")
            route.reply(200, ok(nullptr));
        else if (kind == u"closed")
            m_session.useBaseUrl(QStringLiteral("http://127.0.0.1:9"));
        else
            Environment::reset();
        auto state = make();
        QSignalSpy messages(state.get(), &SettingsPanelState::messageShown);
        state->start();
        QTRY_VERIFY(!state->isLoading());
        m_session.useBaseUrl(m_server.baseUrl());
        QVERIFY(!state->hasConfig());
        QVERIFY(state->showsForm());
        // The starting values of the form: BANK, "CURRENT", nothing else filled and no consent.
        QCOMPARE(formText(*state), QStringLiteral("BANK||||CURRENT||-"));
        if (message.isEmpty()) {
            QCOMPARE(messages.size(), 0);
        } else {
            QCOMPARE(messages.size(), 1);
            QCOMPARE(messages.at(0).at(0).toString(), message);
            QCOMPARE(messages.at(0).at(1).toBool(), false);
        }
    }

    void viewMode_data()
    {
        QTest::addColumn<QString>("record");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("badge");
        QTest::addColumn<QString>("message");
        QTest::newRow("upi") << dumped(upiConfig()) << QStringList{"UPI ID=central.diag@okhdfcbank"} << "UPI"
                             << "Pending Verification"
                             << "";
        // A missing UPI ID keeps its line with "-" as the value, and a missing status has the
        // badge "Unknown".
        Json upiNone = upiConfig();
        upiNone.erase("upiId");
        upiNone.erase("verificationStatus");
        QTest::newRow("upi without id, status unknown") << dumped(upiNone) << QStringList{"UPI ID=-"} << "UPI"
                                                        << "Unknown"
                                                        << "";
        // All the optional parts are present, so the view has three groups with a divider between
        // them: the account, the name check at the bank and the verification. The score 85 is
        // shown as "85%" and the account number is masked.
        Json bank = bankConfig();
        bank["bankResponseName"] = "CENTRAL DIAGNOSTICS";
        bank["nameMatchScore"] = 85;
        bank["verifiedAt"] = "2025-03-05T09:07:00+05:30";
        bank["verifierName"] = "Penny drop";
        bank["verificationMessage"] = "Name matches";
        QTest::newRow("bank, verified, matched")
            << dumped(bank)
            << QStringList{"Account Number=XXXXXX6789", "IFSC Code=HDFC0000123",
                   "Account Holder=Central Diagnostics", "Account Type=SAVINGS", "--",
                   "Name at Bank=CENTRAL DIAGNOSTICS", "Name Match=85%", "--", "Verified On=5/3/2025 9:7",
                   "Verified By=Penny drop"}
            << "Bank Account"
            << "Verified"
            << "Name matches";
        // What is missing is treated in three ways. The account number line stays with an empty
        // value, the IFSC code and holder lines show "-", and the lines for the account type, the
        // name match and the verifier are left out.
        Json sparse = {{"id", 12}, {"labId", "lab-7"}, {"payoutMethod", "BANK"},
            {"verificationStatus", "FAILED"}, {"bankResponseName", "C D"},
            {"verifiedAt", "2025-03-05T09:07:00"}, {"verificationMessage", "Name mismatch"}};
        QTest::newRow("bank, sparse: no score, no verifier, no type")
            << dumped(sparse)
            << QStringList{"Account Number=", "IFSC Code=-", "Account Holder=-", "--", "Name at Bank=C D",
                   "--", "Verified On=5/3/2025 9:7"}
            << "Bank Account"
            << "Failed"
            << "Name mismatch";
        // Without a method the view uses the UPI layout with an empty title, although the form
        // falls back to BANK for such a record.
        Json noMethod = upiConfig();
        noMethod.erase("payoutMethod");
        noMethod["verificationStatus"] = "INVALID";
        QTest::newRow("no method: the UPI layout, no title")
            << dumped(noMethod) << QStringList{"UPI ID=central.diag@okhdfcbank"} << ""
            << "Invalid"
            << "";
    }
    void viewMode()
    {
        QFETCH(QString, record);
        QFETCH(QStringList, lines);
        QFETCH(QString, method);
        QFETCH(QString, badge);
        QFETCH(QString, message);
        auto state = loaded(ok(Json::parse(record.toStdString())));
        QCOMPARE(panelLines(*state), lines);
        QCOMPARE(state->methodTitle(), method);
        QCOMPARE(state->statusLabel(), badge);
        QCOMPARE(state->verificationMessage(), message);
    }

    // The look comes from a static function of the status, so no load is needed. An absent status
    // is allowed and gives grey.
    void statusLooks()
    {
        using S = EPayoutVerificationStatus;
        using L = LabPayoutConfigSettingsState;
        QCOMPARE(L::statusLookOf(S::PENDING).color, FixedColors::orange);
        QCOMPARE(L::statusLookOf(S::VERIFIED).color, FixedColors::green);
        QCOMPARE(L::statusLookOf(S::FAILED).color, FixedColors::red);
        QCOMPARE(L::statusLookOf(S::INVALID).label, QStringLiteral("Invalid"));
        QCOMPARE(L::statusLookOf(std::nullopt).color, FixedColors::grey);
    }

    // The checks in order; the first failure is told and nothing is sent.
    void validation_data()
    {
        // Each row passes the checks before the one it names, which fixes their order. For a bank
        // account that is: number present, number long enough, number not masked, IFSC code
        // present, IFSC code well formed, holder, consent. For UPI it is: ID present, ID well
        // formed, consent.
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("account");
        QTest::addColumn<QString>("ifsc");
        QTest::addColumn<QString>("holder");
        QTest::addColumn<QString>("upi");
        QTest::addColumn<bool>("consent");
        QTest::addColumn<QString>("message");
        QTest::newRow("no account number") << "BANK"
                                           << ""
                                           << ""
                                           << ""
                                           << "" << false << "Account number is required";
        // Eight digits are too few; the row with nine digits further down gets past this check and
        // fails at the IFSC code.
        QTest::newRow("eight digits") << "BANK"
                                      << "12345678"
                                      << ""
                                      << ""
                                      << "" << true << "Invalid account number";
        // Ten characters pass the length check, so the mask is what stops this number. No account
        // is stored in this test; keeping a stored masked number is the subject of
        // storedNumberIsKept().
        QTest::newRow("the masked number as loaded")
            << "BANK"
            << "XXXXXX9012"
            << "HDFC0001234"
            << "A"
            << "" << true << "Please re-enter the full account number";
        QTest::newRow("masked with stars") << "BANK"
                                           << "********9012"
                                           << "HDFC0001234"
                                           << "A"
                                           << "" << true << "Please re-enter the full account number";
        QTest::newRow("nine digits, no IFSC") << "BANK"
                                              << "123456789"
                                              << ""
                                              << ""
                                              << "" << true << "IFSC code is required";
        // The fifth character has to be 0 and here it is 1. The next two rows break the length,
        // with twelve characters, and the start, with a digit where a letter belongs.
        QTest::newRow("fifth not zero") << "BANK"
                                        << "123456789"
                                        << "HDFC1001234"
                                        << "A"
                                        << "" << true << "Invalid IFSC code format";
        QTest::newRow("IFSC too long") << "BANK"
                                       << "123456789"
                                       << "HDFC00012345"
                                       << "A"
                                       << "" << true << "Invalid IFSC code format";
        QTest::newRow("IFSC digits first") << "BANK"
                                           << "123456789"
                                           << "1DFC0001234"
                                           << "A"
                                           << "" << true << "Invalid IFSC code format";
        // The lower-case IFSC code passes its check, since the message is about the holder. It is
        // turned to upper case for the request.
        QTest::newRow("no holder") << "BANK"
                                   << "123456789"
                                   << "hdfc0001234"
                                   << ""
                                   << "" << true << "Account holder name is required";
        QTest::newRow("bank, no consent") << "BANK"
                                          << "123456789"
                                          << "hdfc0001234"
                                          << "A"
                                          << "" << false << "Please provide consent for verification";
        // Consent is missing here as well, but the check for the ID comes first and is the one
        // told.
        QTest::newRow("no UPI ID") << "UPI"
                                   << ""
                                   << ""
                                   << ""
                                   << "" << false << "UPI ID is required";
        QTest::newRow("no @") << "UPI"
                              << ""
                              << ""
                              << ""
                              << "lab.okhdfc" << true << "Invalid UPI ID format";
        QTest::newRow("upi, no consent") << "UPI"
                                         << ""
                                         << ""
                                         << ""
                                         << "a@b" << false << "Please provide consent for verification";
        // The holder's name is not trimmed, so a single space is enough. The empty message means
        // that all the checks pass.
        QTest::newRow("blank holder is a holder") << "BANK"
                                                  << "123456789"
                                                  << "HDFC0001234"
                                                  << " "
                                                  << "" << true << "";
    }
    void validation()
    {
        QFETCH(QString, method);
        QFETCH(QString, account);
        QFETCH(QString, ifsc);
        QFETCH(QString, holder);
        QFETCH(QString, upi);
        QFETCH(bool, consent);
        QFETCH(QString, message);
        auto state = loaded(ok(nullptr));
        QSignalSpy messages(state.get(), &SettingsPanelState::messageShown);
        fillBank(*state, account, ifsc, holder, consent);
        state->setUpiId(upi);
        // fillBank() has selected BANK, so the row's method has to be set after it.
        state->selectMethod(method);
        QCOMPARE(state->validationMessage(), message);
        // The valid row ends here, because no route for saving is set up in this test.
        if (message.isEmpty())
            return;
        // The count includes the first load, so it is compared with the value before the save and
        // not with zero.
        const qsizetype before = m_server.requests().size();
        state->saveConfig();
        QVERIFY(!state->busy());
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages.at(0).at(0).toString(), message);
        QCOMPARE(messages.at(0).at(1).toBool(), false);
        QCOMPARE(m_server.requests().size(), before);
    }

    // Every body has its seven keys; the IFSC code goes upper-cased, the bank fields null for UPI.
    void requestBodies_data()
    {
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("body");
        // The holder's leading space is sent as typed, and the IFSC code typed in lower case goes
        // out in upper case. Unused fields are sent as null, not left out.
        QTest::newRow("bank") << "BANK"
                              << dumped({{"payoutMethod", "BANK"}, {"accountNumber", kNewAccount},
                                     {"ifscCode", "HDFC0001234"}, {"accountHolderName", " Central Labs"},
                                     {"accountType", "SAVINGS"}, {"upiId", nullptr},
                                     {"consentObtained", true}});
        // The bank inputs are filled when this is sent, so the nulls show that the chosen method
        // decides what goes out, not what the inputs hold.
        QTest::newRow("upi, bank inputs filled")
            << "UPI"
            << dumped({{"payoutMethod", "UPI"}, {"accountNumber", nullptr}, {"ifscCode", nullptr},
                   {"accountHolderName", nullptr}, {"accountType", nullptr}, {"upiId", "labs@paytm"},
                   {"consentObtained", true}});
    }
    void requestBodies()
    {
        QFETCH(QString, method);
        QFETCH(QString, body);
        // The answer is a bank record in both rows. In the UPI row the method differs from the one
        // chosen, which shows further down that a saved record does not overwrite the form.
        Json saved = bankConfig();
        saved["verificationStatus"] = "PENDING";
        m_server.on("POST", kSave).reply(200, ok(saved, "Saved"));
        auto state = loaded(ok(nullptr));
        QSignalSpy messages(state.get(), &SettingsPanelState::messageShown);
        fillBank(*state, QString::fromLatin1(kNewAccount), QStringLiteral("hdfc0001234"),
            QStringLiteral(" Central Labs"), true);
        state->setAccountType(QStringLiteral("SAVINGS"));
        state->setUpiId(QStringLiteral("labs@paytm"));
        state->selectMethod(method);
        state->saveConfig();
        QVERIFY(state->busy());
        QTRY_VERIFY(!state->busy());
        QCOMPARE(m_server.lastRequest().method, QByteArray("POST"));
        QCOMPARE(dumped(m_server.lastRequest().json()), body);
        QCOMPARE(messages.size(), 1);
        // The panel's own text; the "Saved" in the answer is not shown on success.
        QCOMPARE(messages.at(0).at(0).toString(), QStringLiteral("Payout config saved successfully"));
        QVERIFY(messages.at(0).at(1).toBool());
        // The view mode over the saved account; the inputs and the consent stay.
        QVERIFY(state->hasConfig());
        QVERIFY(!state->showsForm());
        QCOMPARE(state->statusLabel(), QStringLiteral("Pending Verification"));
        QCOMPARE(state->selectedMethodWire(), method);
        QVERIFY(state->consentGiven());
        state->startEditing();
        QVERIFY(state->showsForm());
        QVERIFY(state->consentGiven());
        QCOMPARE(state->upiId(), QStringLiteral("labs@paytm"));
    }

    // "Cancel" goes back to the account's values and unticks the consent; without an account the
    // form stays, with BANK and "CURRENT".
    void cancelAndStartEditing()
    {
        auto state = loaded(ok(bankConfig()));
        state->startEditing();
        QVERIFY(state->isEditing());
        // Every input is changed, so the line compared below shows which ones "Cancel" restores.
        // The record is a bank record, so its method and bank inputs come back and the typed UPI
        // ID stays.
        fillBank(*state, QStringLiteral("999999999"), QStringLiteral("X"), QStringLiteral("Y"), true);
        state->setAccountType(QStringLiteral("CURRENT"));
        state->setUpiId(QStringLiteral("typed@upi"));
        state->selectMethod(EPayoutMethod::UPI);
        state->cancelEditing();
        QVERIFY(!state->isEditing());
        QVERIFY(!state->showsForm());
        QCOMPARE(formText(*state),
            QStringLiteral("BANK|000123456789|HDFC0000123|Central Diagnostics|SAVINGS|typed@upi|-"));

        auto upi = loaded(ok(upiConfig()));
        upi->startEditing();
        upi->setUpiId(QStringLiteral("other@upi"));
        // The reverse case: the record is a UPI record, so its ID is restored while the typed
        // account number "123" stays.
        upi->setAccountNumber(QStringLiteral("123"));
        upi->cancelEditing();
        QCOMPARE(formText(*upi), QStringLiteral("UPI|123|||CURRENT|central.diag@okhdfcbank|-"));

        // With no record to go back to, the inputs are emptied, including the UPI ID that the
        // first case kept.
        auto none = loaded(ok(nullptr));
        none->selectMethod(EPayoutMethod::UPI);
        none->setUpiId(QStringLiteral("a@b"));
        none->setConsentGiven(true);
        none->cancelEditing();
        QVERIFY(none->showsForm());
        QCOMPARE(formText(*none), QStringLiteral("BANK||||CURRENT||-"));
    }

    // A masked stored number is the empty field's hint and goes back as it came until a new
    // number is typed; a number in clear fills the field.
    void storedNumberIsKept_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("hint");
        QTest::addColumn<QString>("sent");
        // The input is empty and the check still passes, because a masked number is on file. The
        // save sends that masked number back.
        QTest::newRow("masked, nothing typed") << "XXXXXX4653"
                                               << ""
                                               << ""
                                               << "XXXXXX4653"
                                               << "XXXXXX4653";
        // A typed number replaces the stored one in the request, while the hint goes on showing
        // the stored one.
        QTest::newRow("masked, a new number typed")
            << "XXXXXX4653" << kNewAccount << kNewAccount << "XXXXXX4653" << kNewAccount;
        QTest::newRow("in clear") << kAccount << "" << kAccount << "" << kAccount;
    }
    void storedNumberIsKept()
    {
        QFETCH(QString, stored);
        QFETCH(QString, typed);
        QFETCH(QString, field);
        QFETCH(QString, hint);
        QFETCH(QString, sent);
        Json config = bankConfig();
        config["accountNumber"] = stored.toStdString();
        auto state = loaded(ok(config));
        m_server.on("POST", kSave).reply(200, ok(config, "Saved"));
        state->startEditing();
        if (!typed.isEmpty())
            state->setAccountNumber(typed);
        // Loading a record does not tick the consent, so without this line the check below would
        // ask for it.
        state->setConsentGiven(true);
        QCOMPARE(state->accountNumber(), field);
        QCOMPARE(state->storedAccountNumber(), hint);
        QCOMPARE(state->validationMessage(), QString());
        state->saveConfig();
        QTRY_VERIFY(!state->busy());
        QCOMPARE(m_server.lastRequest().method, QByteArray("POST"));
        QCOMPARE(QString::fromStdString(m_server.lastRequest().json().at("accountNumber").get<std::string>()),
            sent);
        QVERIFY(!state->isEditing());
    }

    // A second "Save" while one runs sends nothing more.
    void oneSaveAtATime()
    {
        // The delay keeps the first save running while the second call is made. No event loop runs
        // between the two calls either.
        m_server.on("POST", kSave).delay(300).reply(200, ok(bankConfig()));
        auto state = loaded(ok(nullptr));
        fillBank(*state, QString::fromLatin1(kNewAccount), QStringLiteral("HDFC0001234"), QStringLiteral("C"),
            true);
        state->saveConfig();
        state->saveConfig();
        QTRY_VERIFY(!state->busy());
        // The first load is among the requests, so the POSTs are counted on their own.
        int posts = 0;
        for (const test::RecordedRequest &r : m_server.requests())
            posts += r.method == "POST" ? 1 : 0;
        QCOMPARE(posts, 1);
    }

    void saveFailures_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("message");
        QTest::newRow("refused") << "refused"
                                 << "Account already verified for another lab";
        // A success without a record counts as a failure, since there is nothing to show in the
        // view mode. The message in the answer is the one told.
        QTest::newRow("success without a record") << "null"
                                                  << "Nothing saved";
        QTest::newRow("500") << "500"
                             << "Error posting data";
        QTest::newRow("not JSON") << "text"
                                  << "Error posting data";
        QTest::newRow("a throw") << "throw"
                                 << "An error occurred: Exception: API_BASE_URL is not configured";
    }
    void saveFailures()
    {
        QFETCH(QString, kind);
        QFETCH(QString, message);
        auto state = loaded(ok(bankConfig()));
        state->startEditing();
        // The account type is not set here, so it stays "SAVINGS" from the loaded record and
        // appears so in the form text below.
        fillBank(*state, QString::fromLatin1(kNewAccount), QStringLiteral("HDFC0001234"), QStringLiteral("C"),
            true);
        QSignalSpy messages(state.get(), &SettingsPanelState::messageShown);
        test::FakeRoute &route = m_server.on("POST", kSave);
        if (kind == u"refused")
            route.reply(200, {{"success", false}, {"message", message.toStdString()}, {"data", nullptr}});
        else if (kind == u"null")
            route.reply(200, ok(nullptr, "Nothing saved"));
        else if (kind == u"500")
            route.reply(500, ok(bankConfig()));
        else if (kind == u"text")
            route.replyText(200, "<html>gateway</html>");
        else
            Environment::reset();
        state->saveConfig();
        QTRY_VERIFY(!state->busy());
        m_session.useBaseUrl(m_server.baseUrl());
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages.at(0).at(0).toString(), message);
        QCOMPARE(messages.at(0).at(1).toBool(), false);
        QVERIFY(state->isEditing());
        QCOMPARE(formText(*state), QStringLiteral("BANK|918273645501|HDFC0001234|C|SAVINGS||consent"));
        // The view's lines come from the record and not from the inputs. They still end in 6789,
        // while the number typed ends in 5501.
        QCOMPARE(panelLines(*state).at(0), QStringLiteral("Account Number=XXXXXX6789"));
    }

    // A refresh takes the new record and leaves the inputs; failures keep the record.
    void refresh_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("success");
        // "Status refreshed" is the panel's own text. A refusal and a success without a record
        // show the message from the answer, and both count as failures.
        QTest::newRow("ok") << "ok"
                            << "Status refreshed" << true;
        QTest::newRow("refused") << "refused"
                                 << "Config not found" << false;
        QTest::newRow("no record") << "null"
                                   << "Gone" << false;
        QTest::newRow("500") << "500"
                             << "Error fetching data" << false;
        QTest::newRow("a throw") << "throw"
                                 << "Error refreshing: Exception: API_BASE_URL is not configured" << false;
    }
    void refresh()
    {
        QFETCH(QString, kind);
        QFETCH(QString, message);
        QFETCH(bool, success);
        Json pending = bankConfig();
        pending["verificationStatus"] = "PENDING";
        auto state = loaded(ok(pending));
        // A value the record does not have, so a refresh that filled the form again would be
        // noticed at the end of the test.
        state->setIfscCode(QStringLiteral("typed"));
        QSignalSpy messages(state.get(), &SettingsPanelState::messageShown);
        // Differs from the loaded record in its status and its account number, so the badge and
        // the first line both tell which record is held.
        Json verified = bankConfig();
        verified["accountNumber"] = "XXXXXX1111";
        test::FakeRoute &route = m_server.on("GET", kGet);
        if (kind == u"ok")
            route.reply(200, ok(verified));
        else if (kind == u"refused")
            route.reply(200, {{"success", false}, {"message", "Config not found"}, {"data", verified}});
        else if (kind == u"null")
            route.reply(200, ok(nullptr, "Gone"));
        else if (kind == u"500")
            route.reply(500, ok(verified));
        else
            Environment::reset();
        state->refreshStatus();
        QCOMPARE(state->isRefreshing(), kind != u"throw"); // a throw ends before any request
        QTRY_VERIFY(!state->isRefreshing());
        m_session.useBaseUrl(m_server.baseUrl());
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages.at(0).at(0).toString(), message);
        QCOMPARE(messages.at(0).at(1).toBool(), success);
        QCOMPARE(state->statusLabel(),
            success ? QStringLiteral("Verified") : QStringLiteral("Pending Verification"));
        QCOMPARE(panelLines(*state).at(0),
            success ? QStringLiteral("Account Number=XXXXXX1111")
                    : QStringLiteral("Account Number=XXXXXX6789"));
        QCOMPARE(state->ifscCode(), QStringLiteral("typed"));
        // The number loaded first is still in the input, even where the record's number is now the
        // masked one.
        QCOMPARE(state->accountNumber(), QString::fromLatin1(kAccount));
    }

    // Only after "Delete" in the confirmation: then the form, still holding the inputs.
    void deleteAsksFirst()
    {
        auto state = loaded(ok(bankConfig()));
        QSignalSpy messages(state.get(), &SettingsPanelState::messageShown);
        m_server.on("DELETE", kDelete).reply(200, ok(nullptr, "Deleted"));
        const qsizetype before = m_server.requests().size();

        state->deleteConfig();
        PresentationRequest *confirm = waitForPopup();
        QVERIFY(confirm);
        QCOMPARE(
            confirm->contentProperties().value("title").toString(), QStringLiteral("Delete Payout Config"));
        QCOMPARE(confirm->contentProperties().value("message").toString(),
            QStringLiteral("Are you sure you want to delete this payout configuration?"));
        QCOMPARE(confirm->contentProperties().value("confirmText").toString(), QStringLiteral("Delete"));
        confirm->answer(false);
        QTRY_VERIFY(!presenter()->open());
        // Leaves time for a delete sent by mistake to arrive before the requests are counted.
        QTest::qWait(50);
        QCOMPARE(m_server.requests().size(), before);
        QVERIFY(state->hasConfig());

        state->deleteConfig();
        confirm = waitForPopup();
        QVERIFY(confirm);
        confirm->answer(true);
        // Waits for the account to go, which happens only after the answer. busy() has to be false
        // by the same moment, so it is checked without a wait.
        QTRY_VERIFY(!state->hasConfig());
        QVERIFY(!state->busy());
        QCOMPARE(m_server.lastRequest().method, QByteArray("DELETE"));
        QCOMPARE(m_server.lastRequest().path, kDelete);
        QVERIFY(!state->hasConfig());
        QVERIFY(state->showsForm());
        // Deleting removes the record but not what the form holds, so the bank details can be
        // saved again without typing; the consent is not ticked.
        QCOMPARE(
            formText(*state), QStringLiteral("BANK|000123456789|HDFC0000123|Central Diagnostics|SAVINGS||-"));
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages.at(0).at(0).toString(), QStringLiteral("Payout config deleted"));

        // Without an account, or an account without an id, nothing is asked.
        state->deleteConfig();
        // The delete path ends in the record's id, so a record without one gives no address to
        // send to.
        Json noId = bankConfig();
        noId.erase("id");
        auto other = loaded(ok(noId));
        other->deleteConfig();
        // A confirmation needs some time to open, so its absence is checked after a pause.
        QTest::qWait(100);
        QVERIFY(!presenter()->open());
    }

    void deleteFailures_data()
    {
        // The refusal shows the message from the answer, the 500 a fixed text, and a thrown error
        // is put behind "An error occurred: ".
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("message");
        QTest::newRow("refused") << "refused"
                                 << "Settlements pending";
        QTest::newRow("500") << "500"
                             << "Error posting data";
        QTest::newRow("a throw") << "throw"
                                 << "An error occurred: Exception: API_BASE_URL is not configured";
    }
    void deleteFailures()
    {
        QFETCH(QString, kind);
        QFETCH(QString, message);
        auto state = loaded(ok(bankConfig()));
        QSignalSpy messages(state.get(), &SettingsPanelState::messageShown);
        test::FakeRoute &route = m_server.on("DELETE", kDelete);
        if (kind == u"refused")
            route.reply(200, {{"success", false}, {"message", "Settlements pending"}, {"data", nullptr}});
        else if (kind == u"500")
            route.reply(500, ok(nullptr));
        state->deleteConfig();
        PresentationRequest *confirm = waitForPopup();
        QVERIFY(confirm);
        // Reset only after the confirmation is open, so that the delete is the first call to meet
        // the missing base URL.
        if (kind == u"throw")
            Environment::reset();
        confirm->answer(true);
        QTRY_COMPARE(messages.size(), 1);
        QTRY_VERIFY(!state->busy());
        m_session.useBaseUrl(m_server.baseUrl());
        QCOMPARE(messages.at(0).at(0).toString(), message);
        QCOMPARE(messages.at(0).at(1).toBool(), false);
        // The record and the view mode stay after each of these failures, so the user can try the
        // delete again.
        QVERIFY(state->hasConfig());
        QVERIFY(!state->showsForm());
    }
};

// Supplies main() for this test program. The .moc file is included below because the Q_OBJECT
// class is defined in a .cpp and not in a header.
QTEST_MAIN(LabPayoutConfigSettingsTest)
#include "test_labpayoutconfigsettings.moc"
