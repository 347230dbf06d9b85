// A lab's payout account and its panel doctors in the demo world
// (tests/fixtures/demo/payout-doctors.json). The Indiranagar lab starts with a verified bank
// account whose name at the bank matches. A save replaces the account: the new one is pending
// until it is next read, which reports it verified. The account number is served masked, and a
// save that sends the masked number back keeps the stored one. Panel doctors are listed, searched
// by name (any case), added, changed and deleted for good. Changes are kept for the run.

#include "demo/democontext.h"

#include <QDateTime>
#include <QRegularExpression>

namespace halvo::test::demo {

namespace {

// Hands back a reference into the run's store, not a copy. The routes below write through it,
// which is how a saved account, a new doctor or an advanced id counter reaches the next request;
// binding the result to a plain Json would cut that link.
Json &world(DemoContext &ctx)
{
    return ctx.store("payout-doctors");
}

// An empty result means that no lab has this id. The save and add routes use it as their existence
// test and answer 404, so a lab listed with an empty name would count as unknown too.
std::string labNameOf(DemoContext &ctx, const std::string &labId)
{
    for (const Json &lab : ctx.store("labs").at("labs"))
        if (text(lab, "id") == labId)
            return text(lab, "name");
    return {};
}

// Keeps the last four characters behind a fixed prefix: "123456789012" becomes "XXXXXX9012", ten
// characters whatever the length was. Values of four characters or fewer, and those already
// starting with the prefix, come back unchanged.
std::string masked(const std::string &number)
{
    if (number.size() <= 4 || number.rfind("XXXXXX", 0) == 0)
        return number;
    return "XXXXXX" + number.substr(number.size() - 4);
}

// The account as the backend shows it: the numbers masked.
Json served(const Json &config)
{
    // Masks a copy, so the store keeps the full number, which settle() copies and a later save
    // compares against.
    Json out = config;
    // The string test passes over a null number, as a UPI account may have, and the bank's number,
    // which is absent until the account has settled.
    for (const char *key : {"accountNumber", "bankResponseAccount"})
        if (out.value(key, Json()).is_string())
            out[key] = masked(out.at(key).get<std::string>());
    return out;
}

// UTC in ISO form, to the whole second.
std::string now()
{
    return QDateTime::currentDateTimeUtc().toString(Qt::ISODate).toStdString();
}

// The refusal's message of a payout body, or empty when it can be saved.
std::string payoutProblem(const Json &request)
{
    // The shape is tested first because value() throws on anything but an object.
    if (!request.is_object() || !request.value("payoutMethod", Json()).is_string())
        return "Malformed request";
    // Only the JSON value true passes: a missing field, null, the text "true" and the number 1 are
    // all refused.
    if (request.value("consentObtained", Json()) != true)
        return "Consent for the verification transaction is required";
    const std::string method = text(request, "payoutMethod");
    // A UPI body is decided here, so the bank checks below never ask it for an account number or
    // IFSC code.
    if (method == "UPI")
        return text(request, "upiId").find('@') == std::string::npos ? "Invalid UPI ID" : "";
    if (method != "BANK")
        return "Unknown payout method";
    // Four capitals, a zero, then six capitals or digits: "ABCD0123456" passes, "abcd0123456" does
    // not. \A and \z pin both ends, so even a trailing newline is refused. Being static, the
    // pattern is built once.
    static const QRegularExpression ifsc(QStringLiteral("\\A[A-Z]{4}0[A-Z0-9]{6}\\z"));
    const std::string number = text(request, "accountNumber");
    // The bank checks run in order and the first failure gives the message: with a short number
    // and a bad IFSC code, only the number is reported.
    if (number.size() < 9)
        return "Invalid account number";
    if (!ifsc.match(QString::fromStdString(text(request, "ifscCode"))).hasMatch())
        return "Invalid IFSC code";
    if (text(request, "accountHolderName").empty())
        return "Account holder name is required";
    return {};
}

// A pending account is reported verified when it is next read.
void settle(Json &config)
{
    // Any status but PENDING is left alone, so repeated reads keep the time of the first one
    // instead of verifying again.
    if (text(config, "verificationStatus") != "PENDING")
        return;
    const bool bank = text(config, "payoutMethod") == "BANK";
    config["verificationStatus"] = "VERIFIED";
    config["verifiedAt"] = now();
    config["verifierName"] = "Penny drop service";
    // Copied from verifiedAt, as updatedAt is below, rather than asking the clock again, so the
    // three times agree even if a second passes in between.
    config["pennyDropCompletedAt"] = config["verifiedAt"];
    if (bank) {
        // The bank's name is the holder's in capitals, "Asha Rao" giving "ASHA RAO", which is why
        // the result below can be a match. QString does the conversion so that letters outside
        // ASCII are raised as well.
        config["bankResponseName"]
            = QString::fromStdString(text(config, "accountHolderName")).toUpper().toStdString();
        config["bankResponseIfsc"] = config["ifscCode"];
        // This stores the full number; served() masks it on the way out, together with the account
        // number.
        config["bankResponseAccount"] = config["accountNumber"];
        config["nameMatchResult"] = "MATCH";
        config["nameMatchScore"] = 100;
        config["verificationMessage"] = "Account verified by a ₹1 transaction; the name at the bank matches";
    } else {
        config["verificationMessage"] = "UPI ID verified by a ₹1 transaction";
    }
    config["updatedAt"] = config["verifiedAt"];
}

// The three routes share one map from lab id to account. A save puts a pending account there, the
// next GET settles it in place, and a delete removes it. The handlers hold ctx by reference, so it
// must outlive them.
void addPayoutRoutes(DemoContext &ctx)
{
    const QString base = ctx.endpoint("labPayout", "getConfig") + QStringLiteral("/{labId}");
    ctx.guarded("GET", base, [&ctx](const RecordedRequest &request, FakeRoute &route) {
        Json &configs = world(ctx).at("payoutConfigs");
        const std::string lab = request.param(QStringLiteral("labId")).toStdString();
        // A lab whose entry is null counts as having no account. Both cases answer 200 with
        // success false and null data, not a 404.
        if (!configs.contains(lab) || configs.at(lab).is_null()) {
            route.reply(
                200, {{"success", false}, {"message", "No payout configuration found"}, {"data", nullptr}});
            return;
        }
        // Settles the stored entry itself before it is copied for the reply. The save's reply
        // therefore still says PENDING, while the first GET after it already says VERIFIED.
        settle(configs.at(lab));
        route.reply(200, envelope(served(configs.at(lab))));
    });

    ctx.guarded("POST", ctx.endpoint("labPayout", "createOrUpdateConfig") + QStringLiteral("/{labId}"),
        [&ctx](const RecordedRequest &request, FakeRoute &route) {
            const std::string lab = request.param(QStringLiteral("labId")).toStdString();
            const std::string labName = labNameOf(ctx, lab);
            if (labName.empty()) {
                route.reply(404, refusal(ctx.message("notFound")));
                return;
            }
            Json &configs = world(ctx).at("payoutConfigs");
            // A mutable copy, as the number may be swapped before it is checked and stored. With
            // "123456789012" stored, a body sending "XXXXXX9012" gets the full number back. The
            // length test keeps a short or empty stored number, which masked() returns as it is,
            // out of the swap.
            Json update = body(request);
            // The masked number sent back stands for the stored one.
            if (configs.contains(lab) && configs.at(lab).is_object() && update.is_object()
                && text(configs.at(lab), "accountNumber").size() > 4
                && text(update, "accountNumber") == masked(text(configs.at(lab), "accountNumber")))
                update["accountNumber"] = configs.at(lab).at("accountNumber");
            // Checked before the counter or the map is touched, so a refused save uses up no id
            // and leaves the lab's present account as it was.
            if (const std::string problem = payoutProblem(update); !problem.empty()) {
                route.reply(400, refusal(problem));
                return;
            }
            // A reference to the counter. The config below copies its value before it is raised:
            // at 7, the account gets id 7 and the store moves on to 8.
            Json &nextId = world(ctx).at("nextPayoutId");
            const std::string at = now();
            // Built afresh rather than merged into the old account: fields missing from the body
            // become null, earlier verification results disappear, and createdAt starts again.
            Json config = {{"id", nextId}, {"labId", lab}, {"labName", labName},
                {"payoutMethod", update.at("payoutMethod")},
                {"accountNumber", update.value("accountNumber", Json())},
                {"ifscCode", update.value("ifscCode", Json())},
                {"accountHolderName", update.value("accountHolderName", Json())},
                {"accountType", update.value("accountType", Json())},
                {"upiId", update.value("upiId", Json())}, {"verificationStatus", "PENDING"},
                {"verificationMessage", "A ₹1 verification transaction has been started"},
                {"pennyDropAmount", 1.0}, {"pennyDropInitiatedAt", at}, {"active", true}, {"createdAt", at},
                {"updatedAt", at}};
            nextId = nextId.get<int>() + 1;
            // Inserts or overwrites, so a lab has at most one account.
            configs[lab] = config;
            route.reply(200, envelope(served(config), "Payout configuration saved"));
        });

    ctx.guarded("DELETE", ctx.endpoint("labPayout", "deleteConfig") + QStringLiteral("/{labId}/{id}"),
        [&ctx](const RecordedRequest &request, FakeRoute &route) {
            Json &configs = world(ctx).at("payoutConfigs");
            const std::string lab = request.param(QStringLiteral("labId")).toStdString();
            // The path must name the account's current id as well as the lab. Each save gives a
            // new id, so deleting with the id from before a save answers 404.
            const Json *config = configs.contains(lab) ? &configs.at(lab) : nullptr;
            if (!config || !config->is_object()
                || QString::number(config->value("id", 0)) != request.param(QStringLiteral("id"))) {
                route.reply(404, refusal(ctx.message("notFound")));
                return;
            }
            configs.erase(lab);
            route.reply(200, envelope(nullptr, "Payout configuration deleted"));
        });
}

// Serves both the plain list and the search: an empty keyword is contained in every name, so
// leaving it out returns all of the lab's doctors.
Json doctorsOf(DemoContext &ctx, const std::string &lab, const QString &keyword = {})
{
    Json out = Json::array();
    for (const Json &doctor : world(ctx).at("doctors"))
        if (text(doctor, "labId") == lab
            && QString::fromStdString(text(doctor, "name")).contains(keyword, Qt::CaseInsensitive))
            out.push_back(doctor);
    return out;
}

// The doctor's editable fields from a body: the trimmed name, and the speciality and address
// when given (absent ones are cleared). False when the name is missing.
bool applyDoctor(Json &doctor, const Json &update)
{
    // The name is settled before anything is written, so a false result leaves the doctor
    // untouched. A name of spaces only counts as missing.
    const QString name = QString::fromStdString(text(update, "name")).trimmed();
    if (name.isEmpty())
        return false;
    doctor["name"] = name.toStdString();
    for (const char *key : {"speciality", "address"}) {
        const std::string value = text(update, key);
        doctor[key] = value.empty() ? Json() : Json(value);
    }
    doctor["updatedAt"] = now();
    return true;
}

// The list and the search answer with a bare array, while adding, changing and deleting answer in
// an envelope.
void addPanelDoctorRoutes(DemoContext &ctx)
{
    const QString base = ctx.endpoint("panelDoctor");
    ctx.guarded("GET", base + QStringLiteral("/lab/{labId}"),
        [&ctx](const RecordedRequest &request, FakeRoute &route) {
            route.reply(200, doctorsOf(ctx, request.param(QStringLiteral("labId")).toStdString()));
        });
    ctx.guarded(
        "GET", base + QStringLiteral("/search"), [&ctx](const RecordedRequest &request, FakeRoute &route) {
            // Full decoding turns escapes back into text before comparing, so "Asha%20Rao"
            // searches for "Asha Rao".
            route.reply(200,
                doctorsOf(ctx,
                    request.query.queryItemValue(QStringLiteral("labId"), QUrl::FullyDecoded).toStdString(),
                    request.query.queryItemValue(QStringLiteral("keyword"), QUrl::FullyDecoded)));
        });
    ctx.guarded("POST", base, [&ctx](const RecordedRequest &request, FakeRoute &route) {
        const Json update = body(request);
        const std::string lab = text(update, "labId");
        const std::string labName = labNameOf(ctx, lab);
        if (labName.empty()) {
            route.reply(404, refusal(ctx.message("notFound")));
            return;
        }
        Json &nextId = world(ctx).at("nextDoctorId");
        Json doctor = {{"id", "pd_" + std::to_string(nextId.get<int>())}, {"labId", lab},
            {"labName", labName}, {"isActive", true}, {"createdAt", now()}};
        // The id is only lent until this succeeds; the counter moves afterwards, so a refused
        // doctor leaves no gap in the numbering.
        if (!applyDoctor(doctor, update)) {
            route.reply(400, refusal("Doctor name is required"));
            return;
        }
        nextId = nextId.get<int>() + 1;
        world(ctx).at("doctors").push_back(doctor);
        route.reply(200, envelope(doctor, "Doctor added"));
    });
    ctx.guarded(
        "PUT", base + QStringLiteral("/{id}"), [&ctx](const RecordedRequest &request, FakeRoute &route) {
            const std::string id = request.param(QStringLiteral("id")).toStdString();
            for (Json &doctor : world(ctx).at("doctors")) {
                if (text(doctor, "id") != id)
                    continue;
                // Starts from the stored doctor, so the id, the lab and createdAt carry over; the
                // copy replaces the stored one only once the body is accepted.
                Json changed = doctor;
                if (!applyDoctor(changed, body(request))) {
                    route.reply(400, refusal("Doctor name is required"));
                    return;
                }
                doctor = changed;
                route.reply(200, envelope(doctor, "Doctor updated"));
                return;
            }
            route.reply(404, refusal(ctx.message("notFound")));
        });
    ctx.guarded("DELETE", base + QStringLiteral("/hard/{id}"),
        [&ctx](const RecordedRequest &request, FakeRoute &route) {
            Json &doctors = world(ctx).at("doctors");
            const std::string id = request.param(QStringLiteral("id")).toStdString();
            for (auto it = doctors.begin(); it != doctors.end(); ++it) {
                if (text(*it, "id") == id) {
                    // Erasing invalidates the iterator, so the handler must return here and not go
                    // on with the loop.
                    doctors.erase(it);
                    route.reply(200, envelope({{"id", id}}, "Doctor deleted"));
                    return;
                }
            }
            route.reply(404, refusal(ctx.message("notFound")));
        });
}

} // namespace

void addPayoutAndDoctorRoutes(DemoContext &ctx)
{
    addPayoutRoutes(ctx);
    addPanelDoctorRoutes(ctx);
}

} // namespace halvo::test::demo
