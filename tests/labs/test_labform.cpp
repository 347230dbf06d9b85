// The lab form's state against the loopback backend: the field rules on Submit, the steps and
// the indicator by mode, the document cards and when an upload is allowed, the documents and
// location check, the create and update bodies, the upload, the position from the picker, and
// the failures of every call.

#include "backend/api/labapi.h"
#include "labs/labformstate.h"
#include "platform/pluginregistry.h"
#include "shell/routing/router.h"

#include "awaittask.h"
#include "loopbacksession.h"
#include "messagecapture.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <nlohmann/json.hpp>

using namespace halvo;
using test::FakeRoute;
using test::RecordedRequest;

namespace {

// A request path is the service's endpoint followed by the call's own: "/lab/v1" and "/get" give
// "/lab/v1/get", and the lab's id is added behind it. The path constants below must match these
// pairs, or a fake route is never hit.
const Json kEndpoints = {{"endpoints",
    {{"lab",
         {{"serviceEndpoint", "/lab/v1"},
             {"endpoints",
                 {{"getLab", "/get"}, {"createLab", "/create"}, {"updateLab", "/update"},
                     {"getDocumentTypes", "/document-types"}}}}},
        {"file", {{"serviceEndpoint", "/file/v1"}, {"endpoints", {{"upload", "/upload"}}}}}}}};

// This path and kUpdate carry the id that form() sets and storedLab() returns, so the three must
// change together.
const QString kGet = QStringLiteral("/lab/v1/get/lab-7");
const QString kCreate = QStringLiteral("/lab/v1/create");
const QString kUpdate = QStringLiteral("/lab/v1/update/lab-7");
const QString kTypes = QStringLiteral("/lab/v1/document-types");
const QString kUpload = QStringLiteral("/file/v1/upload");

// The envelope around every good answer. The state reads the payload from "data" and, after a
// save, shows "message" to the user.
Json ok(const Json &data, const char *message = "OK")
{
    return {{"success", true}, {"message", message}, {"data", data}};
}

// A refusal inside the envelope. It can travel with HTTP status 200, in which case "success" alone
// marks the failure and "message" is shown as it is.
Json refused(const char *message)
{
    return {{"success", false}, {"message", message}, {"data", nullptr}};
}

// Two mandatory and two optional types. The order matters: the text about missing documents lists
// the titles in this order, and one test takes documentTypes().at(0) to be "gst". form() waits for
// exactly four entries.
const Json kTypesList = Json::parse(R"([{"title":"GST Certificate","slug":"gst","mandatory":true},
    {"title":"Trade Licence","slug":"trade","mandatory":true},
    {"title":"NABL Accreditation","slug":"nabl","mandatory":false},
    {"title":"Fire Safety","slug":"fire","mandatory":false}])");

// A lab with one verified document, "gst", and one unverified document without a file name,
// "trade". Together they cover both mandatory types, so an edit can be submitted without an
// upload. "active" is false so that an update which keeps it can be told from a create, which
// sends true.
Json storedLab(const char *status = "ACTIVE")
{
    Json lab = Json::parse(R"({"id":"lab-7","name":"Sunrise","email":"a@b.in","phone":"9845012001",
        "address":{"address1":"12 Main Rd","address2":null,"city":"Bengaluru","state":"Karnataka",
        "country":"India","pinCode":"560038"},"location":{"altitude":null,"latitude":12.9,"longitude":77.6},
        "documents":[{"id":31,"documentType":"gst","documentLabel":"GST Certificate","fileId":"f-gst",
        "fileName":"gst.pdf","verified":true},{"id":32,"documentType":"trade","documentLabel":"Trade Licence",
        "fileId":"f-trade","fileName":null,"verified":false}],"active":false,"providerId":"prv",
        "statusLabel":"Active","logoPath":null,"createdAt":"2024-01-01T00:00:00Z","departments":["PATHOLOGY"]})");
    // A null pointer asks for a lab without a status. It has to be caught here, since a JSON text
    // cannot be built from a null C string.
    lab["status"] = status ? Json(status) : Json(nullptr);
    return lab;
}

// The "data" of an upload's answer. The size of 4 fits the four bytes "%PDF" that the tests write.
Json fileRecord(const char *id, const char *name)
{
    return {{"id", id}, {"mime", "application/pdf"}, {"name", name}, {"path", "uploads/x"}, {"ext", "pdf"},
        {"size", 4}};
}

// Turns a card into a list of words so that a row can state everything the card offers, and
// nothing else, in one comparison. The order is fixed as view, verified, upload label, remove,
// lock, missing, and expected lists must follow it.
QStringList cardText(const LabDocumentCard &c)
{
    QStringList out;
    if (c.canView)
        out << "view";
    if (c.verified)
        out << "verified";
    if (c.canUpload)
        out << c.uploadLabel;
    if (c.canRemove)
        out << "remove";
    if (c.locked)
        out << "lock";
    if (c.missing)
        out << "missing";
    return out;
}

} // namespace

// The session, the plugin registry and the temporary directory are shared by all tests. init()
// brings back the backend session, the picker's answer and the route before each row, while every
// test makes its own form. The order within a test matters: routes are set on the fake server
// before the call that uses them.
class LabFormTest : public QObject {
    Q_OBJECT

    test::LoopbackSession m_session{kEndpoints};
    // The registry stays current from initTestCase() to cleanupTestCase(), so it must live as long
    // as the test object does.
    PluginRegistry m_registry;
    QTemporaryDir m_dir;
    // What the file picker answers next: a path list, or a failure when m_pickFails.
    QStringList m_picked;
    bool m_pickFails = false;
    // The arguments of the latest picker call. init() does not clear them, so read them only after
    // an upload in the same test.
    QVariantMap m_pickArguments;

    test::FakeBackend &server() { return m_session.server(); }

    // Counts by path alone, whatever the HTTP method. Each comparison adds 1 or 0.
    int requestsTo(const QString &path)
    {
        int n = 0;
        for (const RecordedRequest &r : server().requests())
            n += r.path == path;
        return n;
    }

    // Returns an empty path when the file cannot be opened or is written only in part. The file is
    // closed when the function ends, so the bytes are on disk before the caller uses the path.
    QString writeFile(const QString &name, const QByteArray &bytes)
    {
        const QString path = m_dir.filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            return {};
        return path;
    }

    // A started form: create mode, or edit mode for "lab-7" once its fetch has ended.
    std::unique_ptr<LabFormState> form(bool edit, bool types = true)
    {
        // The route has to exist before load() sends its request. With types set to false the
        // caller sets the route itself, for example to make it fail.
        if (types)
            server().on("GET", kTypes).reply(200, kTypesList);
        auto state = std::make_unique<LabFormState>();
        // The id must be set before load(), as it decides whether there is a lab to fetch.
        if (edit)
            state->setLabId(QStringLiteral("lab-7"));
        state->load();
        if (types)
            [&] {
                // The QTRY macros leave the function with a bare return when they fail, which does
                // not compile in a function that returns a pointer. The lambda gives them a void
                // function to leave. A failed wait is recorded, and form() still returns the
                // state.
                QTRY_COMPARE(state->documentTypes().size(), 4);
            }();
        if (edit)
            [&] {
                // Waits for the end of the fetch, not for its success, so this also serves the
                // tests in which the lab cannot be loaded.
                QTRY_VERIFY(!state->loading());
            }();
        return state;
    }

    // Sets the lab's answer first and then starts the form, since form() already sends the fetch.
    std::unique_ptr<LabFormState> editForm(const Json &lab)
    {
        server().on("GET", kGet).reply(200, ok(lab, "Lab fetched"));
        return form(true);
    }

    static void fill(LabFormState &state)
    {
        state.setName(QStringLiteral("New Lab "));
        state.setEmail(QStringLiteral("lab@example.in"));
        state.setPhone(QStringLiteral("9876543210"));
        state.setAddress1(QStringLiteral("1 Road"));
        state.setCity(QStringLiteral("Pune"));
        state.setState(QStringLiteral("MH"));
        state.setCountry(QStringLiteral("India"));
        state.setPinCode(QStringLiteral("411001"));
    }

    // Sets a position as the picker would answer it.
    static void pick(LabFormState &state, double latitude, double longitude)
    {
        // The task is started and held, not awaited yet: it opens the picker page and ends only
        // when that page is popped. Awaiting it before the pop would wait for an answer that
        // nobody gives.
        auto picking = state._pickLocation();
        QVERIFY(
            Router::instance()->popWithResult(QVariantMap{{"latitude", latitude}, {"longitude", longitude}}));
        test::await(std::move(picking));
    }

    // Uploads a file for the type, the server answering a file record.
    void upload(LabFormState &state, const QString &slug, const char *fileId)
    {
        // Three things in order: the server's answer, the file the picker will hand out, then the
        // upload itself. The file id comes from the server's record, and the file name is the same
        // on both sides.
        server().on("POST", kUpload).reply(200, ok(fileRecord(fileId, "scan.pdf"), "File uploaded"));
        m_picked = {writeFile(QStringLiteral("scan.pdf"), "%PDF")};
        test::await(state._uploadDocument(slug));
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // The handler is set once for all tests and reads m_picked and m_pickFails at each call,
        // so a test changes the picker's answer by setting those fields.
        m_registry.channel(QString::fromLatin1(LabFormState::kFilePickerChannel))
            ->setHandler([this](QString method, QVariantMap arguments) -> QCoro::Task<ChannelReply> {
                // Stored before the method is checked, so the arguments can be looked at even when
                // the call is refused.
                m_pickArguments = arguments;
                // Any call other than the expected one fails visibly instead of getting a file
                // list it did not ask for.
                if (method != QLatin1String("pickFiles"))
                    co_return ChannelReply::failure(QStringLiteral("bad"), QStringLiteral("Unexpected call"));
                if (m_pickFails)
                    co_return ChannelReply::failure(
                        QStringLiteral("busy"), QStringLiteral("Dialog unavailable"));
                co_return ChannelReply::success(m_picked);
            });
        PluginRegistry::setCurrent(&m_registry);
    }

    // The current registry is a pointer to a member of this object, so it is taken away before the
    // object is destroyed.
    void cleanupTestCase() { PluginRegistry::setCurrent(nullptr); }

    // Qt Test calls this before every test and every data row, so requests, picker answers and the
    // route do not carry over from one row to the next.
    void init()
    {
        m_session.newCase();
        m_session.signIn();
        m_picked.clear();
        m_pickFails = false;
        // A known starting location. Tests that expect no navigation compare with "/labs"
        // afterwards.
        Router::instance()->go(QStringLiteral("/labs"));
    }

    // Every field's rule on Submit: blanks count as empty, validators see the text as typed.
    void fieldRules_data()
    {
        // The field travels as an int and is cast back to Field in the test.
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("error");
        using F = LabFormState;
        QTest::newRow("name empty") << int(F::Name) << ""
                                    << "Lab Name is required";
        QTest::newRow("name blanks") << int(F::Name) << "   "
                                     << "Lab Name is required";
        // A tab counts as blank too. The text is then treated as missing, not as a badly formed
        // address.
        QTest::newRow("email blanks") << int(F::Email) << " \t"
                                      << "Email is required";
        QTest::newRow("email bad") << int(F::Email) << "lab@"
                                   << "Enter a valid email";
        // The address itself is valid; the blank in front makes it fail, because nothing is
        // trimmed before the format is checked.
        QTest::newRow("email leading blank") << int(F::Email) << " lab@example.in"
                                             << "Enter a valid email";
        QTest::newRow("phone short") << int(F::Phone) << "98765"
                                     << "Enter a valid Indian phone number";
        QTest::newRow("phone trailing blank") << int(F::Phone) << "9876543210 "
                                              << "Enter a valid Indian phone number";
        QTest::newRow("address 1") << int(F::Address1) << " "
                                   << "Address Line 1 is required";
        QTest::newRow("address 2 may stay empty") << int(F::Address2) << ""
                                                  << "";
        QTest::newRow("city") << int(F::City) << ""
                              << "City is required";
        QTest::newRow("state") << int(F::State) << ""
                               << "State is required";
        QTest::newRow("country") << int(F::Country) << ""
                                 << "Country is required";
        QTest::newRow("pin letters") << int(F::PinCode) << "56003A"
                                     << "Enter a valid 6-digit Indian Pin Code";
        // Six correct digits after a blank still fail. The text is not all blanks, so the format
        // rule answers and not the "required" rule of the next row.
        QTest::newRow("pin leading blank") << int(F::PinCode) << " 560038"
                                           << "Enter a valid 6-digit Indian Pin Code";
        QTest::newRow("pin blanks") << int(F::PinCode) << "  "
                                    << "Pin code is required";
        // The name has no format rule, so blanks around real text pass.
        QTest::newRow("name valid with blanks") << int(F::Name) << " Lab "
                                                << "";
    }
    void fieldRules()
    {
        QFETCH(int, field);
        QFETCH(QString, text);
        QFETCH(QString, error);
        auto state = form(false);
        // All fields are made valid first, and the one under test is overwritten afterwards. Any
        // error on another field is then a real mistake, which the loop over the other fields
        // looks for.
        fill(*state);
        pick(*state, 12.5, 77.5);
        state->setText(LabFormState::Field(field), text);
        test::await(state->submitForm());
        QCOMPARE(state->error(LabFormState::Field(field)), error);
        for (int other = 0; other < LabFormState::FieldCount; ++other)
            if (other != field)
                QCOMPARE(state->error(LabFormState::Field(other)), QString());
        // A failing field stops the submission before the documents check, and the line beside
        // Submit names its step.
        if (!error.isEmpty()) {
            QCOMPARE(requestsTo(kCreate), 0);
            // Submit does not move to the step with the error. For a bad city the form stays on
            // step 0 while the problem text points to "Address".
            QCOMPARE(state->currentStep(), 0);
        }
        // Relies on the order of the Field values: those before Address1 belong to the first step
        // and the rest to the second. Phone gives "Basic Info" and City gives "Address".
        const QString step = field < LabFormState::Address1 ? "Basic Info" : "Address";
        QCOMPARE(state->submitProblem(),
            error.isEmpty() ? QString() : "Fix the marked fields on " + step + " to submit.");
    }

    // "Next" never validates and always moves on; Submit runs the rules of both steps at once.
    void nextNeverValidates()
    {
        auto state = form(false);
        QSignalSpy errors(state.get(), &LabFormState::errorsChanged);
        for (int step = 1; step <= 3; ++step) {
            state->nextStep();
            QCOMPARE(state->currentStep(), step);
        }
        // Step 3 is the last one, so a fourth "Next" stays there.
        state->nextStep();
        QCOMPARE(state->currentStep(), 3);
        // Moving through the empty form has not touched any error, which shows that "Next" runs no
        // rule.
        QCOMPARE(errors.count(), 0);
        QVERIFY(state->onLastStep());
        // The capture must exist before Submit, as it has to be in place when the message is
        // logged.
        test::MessageCapture capture;
        test::await(state->submitForm());
        QVERIFY(capture.contains(QStringLiteral("Form validation failed.")));
        QCOMPARE(state->nameError(), QStringLiteral("Lab Name is required"));
        // The name is on the first step and the PIN code on the second, so both errors after one
        // Submit show that the rules do not stop at the first step that fails.
        QCOMPARE(state->pinCodeError(), QStringLiteral("Pin code is required"));
        QCOMPARE(state->submitProblem(),
            QStringLiteral("Fix the marked fields on Basic Info and Address to submit."));
        QCOMPARE(state->currentStep(), 3);
        state->previousStep();
        QCOMPARE(state->currentStep(), 2);
    }

    // The indicator: reached, done and current; jumps back only in create mode, anywhere in edit.
    void indicatorByMode_data()
    {
        QTest::addColumn<bool>("edit");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("tap");
        QTest::addColumn<int>("after");
        // The columns read: press "Next" this often, tap this step, end on this step.
        QTest::newRow("create: later step ignored") << false << 1 << 3 << 1;
        QTest::newRow("create: back at once") << false << 1 << 0 << 0;
        // Tapping the current step is accepted like a jump: selectStep() returns true and
        // jumpRequested is sent once.
        QTest::newRow("create: same step") << false << 2 << 2 << 2;
        QTest::newRow("edit: a step never shown") << true << 0 << 3 << 3;
        QTest::newRow("edit: back") << true << 2 << 1 << 1;
        // The steps are numbered 0 to 3, so 4 is refused even in edit mode, where every real step
        // may be tapped.
        QTest::newRow("out of range") << true << 1 << 4 << 1;
    }
    void indicatorByMode()
    {
        QFETCH(bool, edit);
        QFETCH(int, from);
        QFETCH(int, tap);
        QFETCH(int, after);
        auto state = edit ? editForm(storedLab()) : form(false);
        for (int i = 0; i < from; ++i)
            state->nextStep();
        // Created after the calls to nextStep(), so it counts only what selectStep() causes.
        QSignalSpy jumps(state.get(), &LabFormState::jumpRequested);
        // In the refused rows the tapped step differs from the final one, so comparing the two
        // gives the expected return value.
        QCOMPARE(state->selectStep(tap), after == tap);
        QCOMPARE(state->currentStep(), after);
        QCOMPARE(jumps.count(), after == tap ? 1 : 0);
        const QList<LabFormStep> steps = state->steps();
        QCOMPARE(steps.size(), 4);
        QCOMPARE(steps.at(0).name, QStringLiteral("Basic Info"));
        QCOMPARE(steps.at(3).name, QStringLiteral("Location"));
        for (int i = 0; i < 4; ++i) {
            // The flags follow from the current step alone. With after = 1, step 0 is reached and
            // done, step 1 is reached and current, and steps 2 and 3 are neither. A jump in edit
            // mode from 0 to 3 marks steps 1 and 2 as done although they were never shown.
            QCOMPARE(steps.at(i).reached, i <= after);
            QCOMPARE(steps.at(i).done, i < after);
            QCOMPARE(steps.at(i).current, i == after);
        }
    }

    // Upload is allowed for every type without a loaded lab; a loaded lab's status decides else.
    void uploadAllowed_data()
    {
        QTest::addColumn<QString>("status"); // "create" for create mode, "none" for no status
        QTest::addColumn<bool>("mandatory");
        QTest::addColumn<bool>("allowed");
        QTest::newRow("create, mandatory") << "create" << true << true;
        QTest::newRow("create, optional") << "create" << false << true;
        // While verification is pending or running nothing may be replaced, mandatory or not.
        // "ACTIVE" below closes only the mandatory types.
        for (const char *status : {"PENDING_VERIFICATION", "VERIFICATION_IN_PROGRESS"}) {
            QTest::newRow(qPrintable(QString::fromLatin1(status) + ", mandatory")) << status << true << false;
            QTest::newRow(qPrintable(QString::fromLatin1(status) + ", optional")) << status << false << false;
        }
        QTest::newRow("ACTIVE, mandatory") << "ACTIVE" << true << false;
        QTest::newRow("ACTIVE, optional") << "ACTIVE" << false << true;
        QTest::newRow("VERIFICATION_FAILED, mandatory") << "VERIFICATION_FAILED" << true << true;
        QTest::newRow("INACTIVE, mandatory") << "INACTIVE" << true << true;
        // A loaded lab without a status is treated as open for uploads, like a new one.
        QTest::newRow("no status, mandatory") << "none" << true << true;
    }
    void uploadAllowed()
    {
        QFETCH(QString, status);
        QFETCH(bool, mandatory);
        QFETCH(bool, allowed);
        // Keeps the text alive while its c_str() is passed on; a temporary string would be gone
        // too early if the pointer were stored first.
        const std::string wire = status.toStdString();
        auto state = status == "create" ? form(false)
                                        : editForm(storedLab(status == "none" ? nullptr : wire.c_str()));
        // A made-up type that matches none of the stored documents, so only the lab's status and
        // the mandatory flag differ between the rows.
        const DocumentType type
            = DocumentType::fromJson({{"title", "T"}, {"slug", "t"}, {"mandatory", mandatory}});
        QCOMPARE(state->isUploadAllowed(type), allowed);
    }

    // The card's actions from the document and the rule.
    void cardActions_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("slug");
        QTest::addColumn<QStringList>("actions");
        // The stored lab: gst verified (id 31), trade stored unverified (id 32), nabl and fire none.
        QTest::newRow("create: nothing yet, mandatory") << "create"
                                                        << "gst" << QStringList{"Upload", "missing"};
        // Only a mandatory type is marked as missing. An optional one without a document just
        // offers the upload.
        QTest::newRow("create: nothing yet, optional") << "create"
                                                       << "nabl" << QStringList{"Upload"};
        // A document that was just uploaded can be replaced or removed, but not viewed, and the
        // type no longer counts as missing.
        QTest::newRow("create: fresh upload") << "create+upload"
                                              << "gst" << QStringList{"Re-upload", "remove"};
        QTest::newRow("ACTIVE: verified, mandatory") << "ACTIVE"
                                                     << "gst" << QStringList{"view", "verified", "lock"};
        QTest::newRow("ACTIVE: stored, mandatory") << "ACTIVE"
                                                   << "trade" << QStringList{"view", "lock"};
        QTest::newRow("ACTIVE: optional") << "ACTIVE"
                                          << "nabl" << QStringList{"Upload"};
        // This status allows uploads, but a verified document cannot be replaced. The card offers
        // neither an upload nor a lock, only the view.
        QTest::newRow("FAILED: verified") << "VERIFICATION_FAILED"
                                          << "gst" << QStringList{"view", "verified"};
        // A stored document that is not verified may be replaced but not removed. Remove appears
        // only for one uploaded in this form.
        QTest::newRow("FAILED: stored not verified") << "VERIFICATION_FAILED"
                                                     << "trade" << QStringList{"view", "Re-upload"};
        // The lock also shows on an optional type that has no document, since the status forbids
        // every upload.
        QTest::newRow("PENDING: optional locked") << "PENDING_VERIFICATION"
                                                  << "fire" << QStringList{"lock"};
    }
    void cardActions()
    {
        QFETCH(QString, status);
        QFETCH(QString, slug);
        QFETCH(QStringList, actions);
        const std::string wire = status.toStdString();
        // Matches both "create" and "create+upload"; the second one gets its upload just below.
        auto state = status.startsWith("create") ? form(false) : editForm(storedLab(wire.c_str()));
        if (status == "create+upload")
            upload(*state, slug, "f-new");
        // Stays empty when no card has the slug. The slug is therefore compared first, so a
        // missing card is reported as such and not as a wrong list of actions.
        LabDocumentCard found;
        for (const LabDocumentCard &card : state->documentCards())
            if (card.slug == slug)
                found = card;
        QCOMPARE(found.slug, slug);
        QCOMPARE(cardText(found), actions);
    }

    // The documents and location check's text.
    void additionalFields_data()
    {
        QTest::addColumn<QStringList>("uploads");
        QTest::addColumn<bool>("located");
        QTest::addColumn<QString>("text");
        QTest::newRow("both documents and the location missing")
            << QStringList{} << false
            << "Missing required documents: GST Certificate, Trade Licence.\nLocation is required.";
        // The documents part always ends with a line break, even when no line about the location
        // follows. The expected text has to keep it.
        QTest::newRow("one document missing")
            << QStringList{"gst"} << true << "Missing required documents: Trade Licence.\n";
        QTest::newRow("only the location missing")
            << QStringList{"gst", "trade"} << false << "Location is required.";
        // The uploads come in the opposite order to the types, which makes no difference to the
        // check.
        QTest::newRow("optional ones do not count") << QStringList{"trade", "gst"} << true << "";
    }
    void additionalFields()
    {
        QFETCH(QStringList, uploads);
        QFETCH(bool, located);
        QFETCH(QString, text);
        auto state = form(false);
        fill(*state);
        // All uploads share one file id, which is fine here because the check goes by document
        // type.
        for (const QString &slug : uploads)
            upload(*state, slug, "f-1");
        if (located)
            pick(*state, 12.5, 77.5);
        QCOMPARE(state->additionalFieldsProblem(), text);
        // Created after the uploads and the picking, so that the count below covers the submission
        // alone.
        QSignalSpy messages(state.get(), &LabFormState::messageShown);
        // The server refuses on purpose. The complete row only has to show that one request was
        // sent, and for that it needs no successful save.
        server().on("POST", kCreate).reply(500, Json::object());
        test::await(state->submitForm());
        QCOMPARE(requestsTo(kCreate), text.isEmpty() ? 1 : 0);
        if (!text.isEmpty()) {
            QCOMPARE(messages.count(), 1);
            QCOMPARE(messages.at(0).at(0).toString(), text);
            // The second argument of messageShown tells success from failure: false here, true
            // after a successful save.
            QCOMPARE(messages.at(0).at(1).toBool(), false);
        }
    }

    // Create: the body's fourteen keys in order, as typed, "active" true; success goes to the
    // page's location and shows the answer's message.
    void createBody()
    {
        auto state = form(false);
        state->setSuccessLocation(QStringLiteral("/labs"));
        fill(*state);
        upload(*state, QStringLiteral("gst"), "f-1");
        upload(*state, QStringLiteral("trade"), "f-2");
        // More digits than the form shows. The text is rounded to six decimals, 12.345679, while
        // the body below still carries 12.345678912.
        pick(*state, 12.345678912, 77.5);
        QCOMPARE(state->locationText(), QStringLiteral("Lat: 12.345679, Lng: 77.500000"));
        server().on("POST", kCreate).reply(200, ok(storedLab("PENDING_VERIFICATION"), "Lab created"));
        QSignalSpy saved(state.get(), &LabFormState::saved);
        QSignalSpy messages(state.get(), &LabFormState::messageShown);
        test::MessageCapture capture;
        test::await(state->submitForm());
        const Json expected = Json::parse(R"({"id":null,"name":"New Lab ","email":"lab@example.in",
            "phone":"9876543210","address":{"address1":"1 Road","address2":"","city":"Pune","state":"MH",
            "country":"India","pinCode":"411001"},"location":{"altitude":null,"latitude":12.345678912,
            "longitude":77.5},"documents":[{"id":null,"documentType":"gst","documentLabel":"GST Certificate",
            "fileId":"f-1","fileName":"scan.pdf","verified":false},{"id":null,"documentType":"trade",
            "documentLabel":"Trade Licence","fileId":"f-2","fileName":"scan.pdf","verified":false}],
            "active":true,"status":null,"providerId":null,"statusLabel":null,"logoPath":null,"createdAt":null,
            "departments":null})");
        QCOMPARE(requestsTo(kCreate), 1);
        // The last request is the create, since both uploads were sent before it. Comparing the
        // dumped text shows both bodies in full when they differ.
        QCOMPARE(QString::fromStdString(server().requests().constLast().json().dump()),
            QString::fromStdString(expected.dump()));
        QVERIFY(capture.contains(
            QStringLiteral("Generated Payload: ") + QString::fromStdString(expected.dump())));
        QCOMPARE(saved.count(), 1);
        QCOMPARE(messages.constLast().at(0).toString(), QStringLiteral("Lab created"));
        QVERIFY(messages.constLast().at(1).toBool());
        QCOMPARE(Router::instance()->currentLocation(), QStringLiteral("/labs"));
        QVERIFY(!state->busy());
    }

    // Edit: the form is filled from the lab; the update goes to the loaded lab's id and keeps its
    // "active"; an absent address line 2 goes back as an empty text.
    void updateBody()
    {
        // A status that allows uploads and, unlike null, can be recognised, so the null "status"
        // checked at the end shows that the loaded one is not sent back.
        auto state = editForm(storedLab("VERIFICATION_FAILED"));
        QCOMPARE(state->contentArea(), LabFormState::ContentArea::Content);
        QCOMPARE(state->name(), QStringLiteral("Sunrise"));
        // The stored value is null; the form holds it as an empty text and sends it as "" further
        // down.
        QCOMPARE(state->address2(), QString());
        QCOMPARE(state->pinCode(), QStringLiteral("560038"));
        QCOMPARE(state->locationText(), QStringLiteral("Lat: 12.900000, Lng: 77.600000"));
        QCOMPARE(state->documents().size(), 2);
        QCOMPARE(state->labPageLocation(), QStringLiteral("/labs/lab-7"));
        state->setSuccessLocation(state->labPageLocation());
        state->setPhone(QStringLiteral("9123456780"));
        server().on("PUT", kUpdate).reply(200, ok(storedLab(), "Lab updated"));
        // Goes straight through without an upload or a pick, because the loaded lab brings both
        // mandatory documents and a position.
        test::await(state->submitForm());
        QCOMPARE(requestsTo(kUpdate), 1);
        QCOMPARE(requestsTo(kCreate), 0);
        const Json sent = server().requests().constLast().json();
        QCOMPARE(sent.at("id"), Json("lab-7"));
        QCOMPARE(sent.at("phone"), Json("9123456780"));
        // The stored lab has false here, while a create sends true. The value must come from the
        // loaded lab, or saving an edit would switch the lab on.
        QCOMPARE(sent.at("active"), Json(false));
        QCOMPARE(sent.at("address").at("address2"), Json(""));
        QCOMPARE(sent.at("documents").size(), 2u);
        // Documents that were already stored keep their ids, in contrast to the null ids in a
        // create.
        QCOMPARE(sent.at("documents").at(0).at("id"), Json(31));
        QCOMPARE(sent.at("status"), Json(nullptr));
        QCOMPARE(Router::instance()->currentLocation(), QStringLiteral("/labs/lab-7"));
    }

    // A lab without address or location leaves those texts empty and asks for a location.
    void editWithoutAddressOrLocation()
    {
        // The keys are absent altogether here, not present with null as they are in storedLab().
        auto state = editForm({{"id", "lab-7"}, {"name", "Bare"}, {"active", true}});
        QCOMPARE(state->name(), QStringLiteral("Bare"));
        // Starts at Email because the name, the only text this lab has, was checked just above.
        for (int f = LabFormState::Email; f < LabFormState::FieldCount; ++f)
            QCOMPARE(state->text(LabFormState::Field(f)), QString());
        QVERIFY(!state->hasLocation());
        QVERIFY(state->documents().isEmpty());
    }

    // The upload form: "file" under the last path segment with the bytes, "uploadType" and "entity".
    void uploadFormParts()
    {
        // The name has two dots and the content begins with a byte outside ASCII, so a shortened
        // name or a conversion to text would show. The hex escape ends before "P", which is not a
        // hex digit.
        const QString path = writeFile(QStringLiteral("licence.scan.png"), "\x89PNG\r\n");
        // Called on the class itself: building the parts needs a file on disk but neither a form
        // nor the server.
        const MultipartForm form = LabFormState::uploadForm(path);
        QCOMPARE(form.parts.size(), 3);
        QVERIFY(form.parts.at(0).isFile);
        QCOMPARE(form.parts.at(0).name, QStringLiteral("file"));
        QCOMPARE(form.parts.at(0).fileName, QStringLiteral("licence.scan.png"));
        QCOMPARE(form.parts.at(0).data, QByteArray("\x89PNG\r\n"));
        QVERIFY(!form.parts.at(1).isFile);
        QCOMPARE(form.parts.at(1).name, QStringLiteral("uploadType"));
        QCOMPARE(form.parts.at(1).value, QStringLiteral("DOCUMENT"));
        QCOMPARE(form.parts.at(2).name, QStringLiteral("entity"));
        QCOMPARE(form.parts.at(2).value, QStringLiteral("LAB"));
    }

    // An upload appends a new document; a second one for the type appends again; Remove takes
    // every document of the type.
    void uploadAppendsAndRemoveTakesAll()
    {
        auto state = form(false);
        upload(*state, QStringLiteral("gst"), "f-1");
        // Recorded by the picker's handler during the upload above.
        QCOMPARE(m_pickArguments.value("allowedExtensions").toStringList(),
            (QStringList{"pdf", "png", "jpg", "jpeg"}));
        QCOMPARE(m_pickArguments.value("allowMultiple").toBool(), false);
        QCOMPARE(state->documents().size(), 1);
        const Document first = state->documents().at(0);
        // The id stays empty until the lab is saved; until then the file id is what ties the
        // document to its upload.
        QVERIFY(!first->id);
        QCOMPARE(first->documentType, QStringLiteral("gst"));
        QCOMPARE(first->documentLabel, QStringLiteral("GST Certificate"));
        QCOMPARE(first->fileId, QStringLiteral("f-1"));
        QCOMPARE(first->fileName, QStringLiteral("scan.pdf"));
        upload(*state, QStringLiteral("gst"), "f-2");
        QCOMPARE(state->documents().size(), 2);
        // With two documents of one type the first one in the list is the one found, so the second
        // upload does not take its place on the card.
        QCOMPARE(state->documentOf(state->documentTypes().at(0))->fileId, QStringLiteral("f-1"));
        upload(*state, QStringLiteral("nabl"), "f-3");
        // There are three documents at this point, two for "gst" and one for "nabl". Both "gst"
        // ones go and the other stays.
        state->removeDocument(QStringLiteral("gst"));
        QCOMPARE(state->documents().size(), 1);
        QCOMPARE(state->documents().at(0)->documentType, QStringLiteral("nabl"));
    }

    // Upload failures: the message, the documents unchanged; a cancel does nothing.
    void uploadFailures_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("message"); // empty: no message
        QTest::newRow("cancelled") << "cancel"
                                   << "";
        QTest::newRow("refused") << "refused"
                                 << "File too large";
        // A server error and an answer that is not JSON both get this general text. Only a refusal
        // inside a readable envelope, as in the row above, shows the server's own words.
        QTest::newRow("500") << "500"
                             << "Error posting data";
        QTest::newRow("not JSON") << "text"
                                  << "Error posting data";
        // The envelope says success but "data" is null, so there is no file id to make a document
        // from. This must end as a failure and not as an empty document.
        QTest::newRow("success without a file") << "nofile"
                                                << "An error occurred: The upload answered no file record";
        // Only the beginning is given, because the reason behind it depends on the system.
        QTest::newRow("unreadable file") << "unreadable"
                                         << "An error occurred: ";
        QTest::newRow("no path") << "nopath"
                                 << "An error occurred: The picked file has no path";
        QTest::newRow("dialog failed") << "dialog"
                                       << "An error occurred: Dialog unavailable";
    }
    void uploadFailures()
    {
        QFETCH(QString, kind);
        QFETCH(QString, message);
        auto state = form(false);
        // Starts from a good file, and each kind then spoils one thing. An empty list means that
        // the dialog was cancelled, whereas a list holding one empty path means that something was
        // picked but cannot be read.
        m_picked = {writeFile(QStringLiteral("doc.pdf"), "%PDF")};
        if (kind == "cancel")
            m_picked = {};
        else if (kind == "refused")
            server().on("POST", kUpload).reply(200, refused("File too large"));
        else if (kind == "500")
            server().on("POST", kUpload).reply(500, Json::object());
        else if (kind == "text")
            server().on("POST", kUpload).replyText(200, "<html>");
        else if (kind == "nofile")
            server().on("POST", kUpload).reply(200, ok(nullptr, "Done"));
        else if (kind == "unreadable")
            m_picked = {m_dir.filePath(QStringLiteral("missing.pdf"))};
        else if (kind == "nopath")
            m_picked = {QString()};
        else if (kind == "dialog")
            m_pickFails = true;
        QSignalSpy messages(state.get(), &LabFormState::messageShown);
        test::MessageCapture capture;
        test::await(state->_uploadDocument(QStringLiteral("gst")));
        QVERIFY(state->documents().isEmpty());
        if (message.isEmpty()) {
            // Cancelling is a choice of the user and not an error, so there is no message and
            // nothing is sent.
            QCOMPARE(messages.count(), 0);
            QCOMPARE(requestsTo(kUpload), 0);
            return;
        }
        QCOMPARE(messages.count(), 1);
        // Compares the beginning only, which the row for the unreadable file needs. On failure the
        // full text is printed.
        QVERIFY2(
            messages.at(0).at(0).toString().startsWith(message), qPrintable(messages.at(0).at(0).toString()));
        QCOMPARE(messages.at(0).at(1).toBool(), false);
        // These three end before there is anything to send. The other kinds do reach the server.
        if (kind == "unreadable" || kind == "nopath" || kind == "dialog")
            QCOMPARE(requestsTo(kUpload), 0);
        if (kind == "unreadable" || kind == "nofile")
            QVERIFY(capture.contains(QStringLiteral("Error uploading document: ")));
    }

    // The picker gets the current position; its answer replaces it; leaving it keeps the old one.
    void pickLocation()
    {
        auto state = form(false);
        auto first = state->_pickLocation();
        // The page on top is the last one inside the shell when the top entry has shell pages, and
        // otherwise the entry's own page. Looking at both keeps the test independent of where the
        // route is placed.
        RoutePage page = Router::instance()->stack().constLast().shellPages.isEmpty()
            ? Router::instance()->stack().constLast().page
            : Router::instance()->stack().constLast().shellPages.constLast();
        QCOMPARE(page.name, QStringLiteral("AddressPickerScreen"));
        // Nothing has been picked yet, so the parameter is null. A 0 would be a real latitude on
        // the equator.
        QVERIFY(page.parameters.value("initialLatitude").isNull());
        QVERIFY(Router::instance()->popWithResult(QVariantMap{{"latitude", 12.97}, {"longitude", 77.64}}));
        test::await(std::move(first));
        QCOMPARE(*state->latitude(), 12.97);
        auto second = state->_pickLocation();
        page = Router::instance()->stack().constLast().shellPages.isEmpty()
            ? Router::instance()->stack().constLast().page
            : Router::instance()->stack().constLast().shellPages.constLast();
        QCOMPARE(page.parameters.value("initialLatitude").toDouble(), 12.97);
        QCOMPARE(page.parameters.value("initialLongitude").toDouble(), 77.64);
        test::MessageCapture capture;
        // A pop without a result is how the user leaves the picker without choosing. The waiting
        // task still ends, so it can be awaited.
        QVERIFY(Router::instance()->pop());
        test::await(std::move(second));
        QVERIFY(capture.contains(QStringLiteral("Location selection was cancelled.")));
        QCOMPARE(*state->latitude(), 12.97);
        QCOMPARE(*state->longitude(), 77.64);
    }

    // "View Document" pushes the viewer; a stored document without a name uses its file id, and
    // the name loses its path.
    void viewDocumentNames_data()
    {
        QTest::addColumn<QString>("fileName"); // "-" for none
        QTest::addColumn<QString>("shown");
        QTest::newRow("named") << "gst.pdf"
                               << "gst.pdf";
        QTest::newRow("no name") << "-"
                                 << "f-gst";
        QTest::newRow("path") << "../../etc/gst.pdf"
                              << "gst.pdf";
        // Backslashes separate path segments too, whatever system the test runs on.
        QTest::newRow("windows path") << "C:\\docs\\gst.pdf"
                                      << "gst.pdf";
    }
    void viewDocumentNames()
    {
        QFETCH(QString, fileName);
        QFETCH(QString, shown);
        Json lab = storedLab("ACTIVE");
        // Changes only the "gst" document, the first in the list. "-" becomes null, and the file
        // id "f-gst" is then shown in place of the name.
        lab["documents"][0]["fileName"] = fileName == "-" ? Json(nullptr) : Json(fileName.toStdString());
        auto state = editForm(lab);
        state->viewDocument(QStringLiteral("gst"));
        const StackEntry &entry = Router::instance()->stack().constLast();
        const RoutePage page = entry.shellPages.isEmpty() ? entry.page : entry.shellPages.constLast();
        QCOMPARE(page.name, QStringLiteral("FileViewer"));
        QCOMPARE(page.parameters.value("fileId").toString(), QStringLiteral("f-gst"));
        QCOMPARE(page.parameters.value("fileName").toString(), shown);
        // Takes the viewer off the stack again, which also shows that it was pushed as a page that
        // can be left.
        QVERIFY(Router::instance()->pop());
    }

    // A failed lab fetch shows the error view with the failure's text and never a form that
    // could create; "Try again" loads the lab.
    void loadFailures_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("text");
        // With an HTTP error the server's "Lab not found" is not shown. The last row has the same
        // kind of body under status 200, and there the server's message is used.
        QTest::newRow("refused") << 404 << QByteArray(R"({"success":false,"message":"Lab not found"})")
                                 << "Error fetching data";
        // An empty expected text means that some message must be there, without saying which one.
        QTest::newRow("500") << 500 << QByteArray("{}") << "";
        QTest::newRow("not JSON") << 200 << QByteArray("<html>") << "";
        QTest::newRow("success false")
            << 200 << QByteArray(R"({"success":false,"message":"No access"})") << "No access";
    }
    void loadFailures()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, text);
        server().on("GET", kGet).replyText(status, body);
        test::MessageCapture capture;
        // Returns although the fetch fails, because form() waits only for the loading to end.
        auto state = form(true);
        QCOMPARE(state->contentArea(), LabFormState::ContentArea::Error);
        QVERIFY(!state->errorMessage().isEmpty());
        if (!text.isEmpty())
            QCOMPARE(state->errorMessage(), text);
        QVERIFY(capture.contains(QStringLiteral("Error fetching lab details: ")));
        fill(*state);
        pick(*state, 1, 2);
        test::await(state->submitForm());
        QCOMPARE(requestsTo(kCreate), 0);
        // Sets a new answer for the same route, which has to take the place of the failing one
        // before the reload asks again.
        server().on("GET", kGet).reply(200, ok(storedLab()));
        state->reload();
        // reload() returns before the answer is there, so the result is polled for.
        QTRY_COMPARE(state->contentArea(), LabFormState::ContentArea::Content);
        QCOMPARE(state->name(), QStringLiteral("Sunrise"));
    }

    // Document types that cannot be fetched: no card, nothing required.
    void documentTypesFailure()
    {
        server().on("GET", kTypes).reply(500, Json::object());
        test::MessageCapture capture;
        // The second argument keeps form() from setting its own good answer for the types over the
        // failing one, and from waiting for four types that never come.
        auto state = form(false, false);
        // No list will arrive to wait for, so the logged line marks the end of the failed call.
        QTRY_VERIFY(capture.contains(QStringLiteral("Error fetching document types: ")));
        QVERIFY(state->documentCards().isEmpty());
        // Which documents are mandatory is known only from the fetched types. Without them the
        // check asks for the location alone.
        QCOMPARE(state->additionalFieldsProblem(), QStringLiteral("Location is required."));
    }

    // A failed save shows the message, keeps everything and enables Submit again.
    void saveFailures_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("message");
        // As with the lab fetch, the server's text is dropped under an HTTP error and shown only
        // for a refusal under status 200.
        QTest::newRow("refused") << 400 << QByteArray(R"({"success":false,"message":"Lab name taken"})")
                                 << "Error posting data";
        QTest::newRow("500") << 500 << QByteArray("{}") << "Error posting data";
        QTest::newRow("not JSON") << 200 << QByteArray("<html>") << "";
        QTest::newRow("success false")
            << 200 << QByteArray(R"({"success":false,"message":"Rejected"})") << "Rejected";
    }
    void saveFailures()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, message);
        auto state = form(false);
        fill(*state);
        upload(*state, QStringLiteral("gst"), "f-1");
        upload(*state, QStringLiteral("trade"), "f-2");
        pick(*state, 12.5, 77.5);
        // Goes to the last step, so that the comparison with 3 below can tell staying there from
        // falling back to the start.
        for (int i = 0; i < 3; ++i)
            state->nextStep();
        // Takes the body as raw text, which the row that is not JSON needs.
        server().on("POST", kCreate).replyText(status, body);
        QSignalSpy messages(state.get(), &LabFormState::messageShown);
        QSignalSpy saved(state.get(), &LabFormState::saved);
        test::await(state->submitForm());
        QCOMPARE(requestsTo(kCreate), 1);
        QCOMPARE(saved.count(), 0);
        // If the flag stayed on after a failure, the user could not submit again.
        QVERIFY(!state->busy());
        QCOMPARE(messages.count(), 1);
        QCOMPARE(messages.at(0).at(1).toBool(), false);
        if (!message.isEmpty())
            QCOMPARE(messages.at(0).at(0).toString(), message);
        QCOMPARE(state->name(), QStringLiteral("New Lab "));
        QCOMPARE(state->documents().size(), 2);
        QCOMPARE(state->currentStep(), 3);
        QCOMPARE(Router::instance()->currentLocation(), QStringLiteral("/labs"));
        // Submit works again.
        server().on("POST", kCreate).reply(200, ok(storedLab(), "Lab created"));
        // Nothing is entered again in between: the second submission works with what the form
        // kept.
        test::await(state->submitForm());
        QCOMPARE(saved.count(), 1);
    }

    // The submitting flag is on for the length of the request; an answer after the form went
    // is dropped.
    void answerAfterTheFormWent()
    {
        auto state = form(false);
        fill(*state);
        upload(*state, QStringLiteral("gst"), "f-1");
        upload(*state, QStringLiteral("trade"), "f-2");
        pick(*state, 12.5, 77.5);
        server().on("POST", kCreate).reply(200, ok(storedLab(), "Lab created"));
        // Differs from the "/labs" that init() sets, so an answer that was still handled would
        // show as a change of location.
        state->setSuccessLocation(QStringLiteral("/dashboard"));
        // Starts the submission without handing back a task, so the test can look at the form
        // while the request is still open.
        state->submit();
        QVERIFY(state->busy());
        // Destroys the form while its request is under way. The request itself still reaches the
        // server, which the next line waits for.
        state.reset();
        QTRY_COMPARE(requestsTo(kCreate), 1);
        // A later round trip ends after the dropped answer has come.
        test::await(LabApi().getDocumentTypes());
        QCOMPARE(Router::instance()->currentLocation(), QStringLiteral("/labs"));
    }
};

// Both test files supply their own main() in this way, so each must be built as a separate
// program.
QTEST_MAIN(LabFormTest)
#include "test_labform.moc"
