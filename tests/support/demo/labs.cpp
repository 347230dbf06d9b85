// The provider's labs (tests/fixtures/demo/labs.json): the paged search with its filters and
// sort, one lab, creating and updating a lab, the document types, and the public logo pictures.
// Created and updated labs are kept in the store for the rest of the run.

#include "demo/collection.h"
#include "demo/democontext.h"

#include <QDateTime>
#include <QDebug>
#include <QRegularExpression>

namespace halvo::test::demo {

namespace {

// Logo paths in labs.json that begin with this are pictures of this backend; the labs are served
// with the backend's address in front of them.
const QString kLogoRoute = QStringLiteral("/file/v1/public/lab-logos");

Json &labList(DemoContext &ctx)
{
    return ctx.store("labs").at("labs");
}

// The lab as the backend answers it: a logo of this backend gets the backend's address.
Json served(DemoContext &ctx, Json lab)
{
    const std::string logo = text(lab, "logoPath");
    if (!logo.empty() && logo.front() == '/')
        lab["logoPath"] = ctx.server().baseUrl().toStdString() + logo;
    return lab;
}

// The provider's labs as one list: "name" finds the name, the e-mail or the city.
const Collection &labSearch()
{
    static const Collection labs{.filters
        = {containsText("name", {"name", "email", "address.city"}), equals("status"), flag("active")},
        .sorts = {byText("name"), byText("email"), byText("createdAt"), byText("status")},
        .pageSize = 15};
    return labs;
}

// What a lab body must hold; the refusal's message, or empty when it is good.
std::string labProblem(const Json &lab)
{
    if (!lab.is_object())
        return "Malformed request";
    if (text(lab, "name").empty())
        return "Lab name is required";
    const Json address = lab.value("address", Json());
    if (!address.is_null() && !address.is_object())
        return "Malformed address";
    return {};
}

std::string newLabId(DemoContext &ctx)
{
    for (int n = 1;; ++n) {
        const std::string id = "lab_n" + std::to_string(n);
        if (!findLab(ctx, id))
            return id;
    }
}

} // namespace

void addLabRoutes(DemoContext &ctx)
{
    ctx.guarded(
        "POST", ctx.endpoint("lab", "searchLabs"), [&ctx](const RecordedRequest &request, FakeRoute &route) {
            const Json search = body(request);
            if (!search.is_object()) {
                route.reply(400, refusal("Malformed request"));
                return;
            }
            std::vector<const Json *> rows;
            for (const Json &lab : labList(ctx))
                rows.push_back(&lab);
            route.reply(200, envelope(searchPage(labSearch(), rows, search, [&ctx](const Json &lab) {
                return served(ctx, lab);
            })));
        });

    ctx.guarded("GET", ctx.endpoint("lab", "getLab") + QStringLiteral("/{labId}"),
        [&ctx](const RecordedRequest &request, FakeRoute &route) {
            const Json *lab = findLab(ctx, request.param(QStringLiteral("labId")).toStdString());
            if (!lab) {
                route.reply(404, refusal(ctx.message("notFound")));
                return;
            }
            route.reply(200, envelope(served(ctx, *lab), "Lab fetched successfully"));
        });

    ctx.guarded(
        "POST", ctx.endpoint("lab", "createLab"), [&ctx](const RecordedRequest &request, FakeRoute &route) {
            Json lab = body(request);
            if (const std::string problem = labProblem(lab); !problem.empty()) {
                route.reply(400, refusal(problem));
                return;
            }
            // The server owns the identity, the provider, the verification status and the date.
            lab["id"] = newLabId(ctx);
            lab["providerId"] = ctx.store("labs").at("providerId");
            lab["active"] = true;
            lab["status"] = "PENDING_VERIFICATION";
            lab["statusLabel"] = "Pending Verification";
            lab["createdAt"] = QDateTime::currentDateTimeUtc().toString(Qt::ISODate).toStdString();
            labList(ctx).push_back(lab);
            qInfo().noquote() << "Lab created:" << QString::fromStdString(text(lab, "id"));
            route.reply(200, envelope(served(ctx, lab), "Lab created successfully"));
        });

    ctx.guarded("PUT", ctx.endpoint("lab", "updateLab") + QStringLiteral("/{labId}"),
        [&ctx](const RecordedRequest &request, FakeRoute &route) {
            Json *stored = findLab(ctx, request.param(QStringLiteral("labId")).toStdString());
            if (!stored) {
                route.reply(404, refusal(ctx.message("notFound")));
                return;
            }
            Json lab = body(request);
            if (const std::string problem = labProblem(lab); !problem.empty()) {
                route.reply(400, refusal(problem));
                return;
            }
            for (const char *owned : {"id", "providerId", "status", "statusLabel", "createdAt"})
                lab[owned] = stored->value(owned, Json());
            // A null (or a left-out field) keeps what is stored: the form sends the fields it
            // does not edit, such as the departments and the logo, as null.
            for (const auto &[key, value] : stored->items())
                if (!lab.contains(key) || lab.at(key).is_null())
                    lab[key] = value;
            if (!lab.value("active", Json()).is_boolean())
                lab["active"] = stored->value("active", true);
            // A logo sent back as this backend's address is kept as its path.
            const std::string base = ctx.server().baseUrl().toStdString();
            const std::string logo = text(lab, "logoPath");
            if (logo.rfind(base + "/", 0) == 0)
                lab["logoPath"] = logo.substr(base.size());
            *stored = lab;
            route.reply(200, envelope(served(ctx, lab), "Lab updated successfully"));
        });

    ctx.serve("GET", ctx.endpoint("lab", "getDocumentTypes"), ctx.store("labs").at("documentTypes"));

    // Logos are public pictures: an image view loads them without the session's token.
    ctx.server()
        .on("GET", kLogoRoute + QStringLiteral("/{file}"))
        .replyWith([](const RecordedRequest &request, FakeRoute &route) {
            static const QRegularExpression safe(QStringLiteral("^[a-z0-9-]+\\.svg$"));
            const QString file = request.param(QStringLiteral("file"));
            if (!safe.match(file).hasMatch()) {
                route.replyText(404, "Not found");
                return;
            }
            try {
                route.replyRaw(200, readFixture(QStringLiteral("demo/logos/") + file), "image/svg+xml");
            } catch (const std::exception &) {
                route.replyText(404, "Not found");
            }
        });
}

} // namespace halvo::test::demo
