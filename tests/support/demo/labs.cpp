// The provider's labs (tests/fixtures/demo/labs.json): the paged search with its filters and
// sort, one lab, creating and updating a lab, the document types, and the public logo pictures.
// Created and updated labs are kept in the store for the rest of the run.

#include "demo/democontext.h"

#include <QDateTime>
#include <QDebug>
#include <QRegularExpression>

#include <algorithm>

namespace halvo::test::demo {

namespace {

// Logo paths in labs.json that begin with this are pictures of this backend; the labs are served
// with the backend's address in front of them.
const QString kLogoRoute = QStringLiteral("/file/v1/public/lab-logos");

Json &labList(DemoContext &ctx)
{
    return ctx.store("labs").at("labs");
}

Json *findLab(DemoContext &ctx, const std::string &id)
{
    for (Json &lab : labList(ctx))
        if (text(lab, "id") == id)
            return &lab;
    return nullptr;
}

// The lab as the backend answers it: a logo of this backend gets the backend's address.
Json served(DemoContext &ctx, Json lab)
{
    const std::string logo = text(lab, "logoPath");
    if (!logo.empty() && logo.front() == '/')
        lab["logoPath"] = ctx.server().baseUrl().toStdString() + logo;
    return lab;
}

std::string lower(const std::string &value)
{
    return QString::fromStdString(value).toLower().toStdString();
}

bool contains(const std::string &haystack, const std::string &needle)
{
    return lower(haystack).find(needle) != std::string::npos;
}

// Whether the lab passes the search body's filters: "name" (any case, within the name, the
// e-mail or the city), "status" and "active"; a null or missing filter lets every lab pass.
bool matches(const Json &lab, const Json &search)
{
    const Json name = search.value("name", Json());
    if (name.is_string()) {
        const std::string needle = lower(name.get<std::string>());
        const std::string city = text(lab.value("address", Json::object()), "city");
        if (!contains(text(lab, "name"), needle) && !contains(text(lab, "email"), needle)
            && !contains(city, needle))
            return false;
    }
    const Json status = search.value("status", Json());
    if (status.is_string() && text(lab, "status") != status.get<std::string>())
        return false;
    const Json active = search.value("active", Json());
    if (active.is_boolean() && lab.value("active", false) != active.get<bool>())
        return false;
    return true;
}

// Sorts by "sortOn" (name, email, createdAt or status; texts compared in any case, stable) in
// "sortOrder"; without a sort field the labs keep the store's order.
void sortLabs(std::vector<Json> &labs, const Json &search)
{
    const Json field = search.value("sortOn", Json());
    if (!field.is_string())
        return;
    const std::string key = field.get<std::string>();
    if (key != "name" && key != "email" && key != "createdAt" && key != "status")
        return;
    const bool descending = search.value("sortOrder", Json()) == "desc";
    std::stable_sort(labs.begin(), labs.end(), [&](const Json &a, const Json &b) {
        const std::string x = lower(text(a, key.c_str()));
        const std::string y = lower(text(b, key.c_str()));
        return descending ? y < x : x < y;
    });
}

qint64 wholeNumber(const Json &search, const char *key, qint64 fallback)
{
    const Json value = search.value(key, Json());
    return value.is_number_integer() ? value.get<qint64>() : fallback;
}

// What a lab body must hold; the refusal's message, or empty when it is good.
std::string problemOf(const Json &lab)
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
            const qint64 page = std::max<qint64>(1, wholeNumber(search, "pageNumber", 1));
            const qint64 size = std::clamp<qint64>(wholeNumber(search, "pageSize", 15), 1, 100);
            std::vector<Json> found;
            for (const Json &lab : labList(ctx))
                if (matches(lab, search))
                    found.push_back(lab);
            sortLabs(found, search);
            const qint64 total = qint64(found.size());
            Json rows = Json::array();
            for (qint64 i = (page - 1) * size; i < std::min(total, page * size); ++i)
                rows.push_back(served(ctx, found.at(std::size_t(i))));
            route.reply(200,
                envelope({{"pageNo", page}, {"totalCount", total}, {"totalPages", (total + size - 1) / size},
                    {"rows", rows}}));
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
            if (const std::string problem = problemOf(lab); !problem.empty()) {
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
            if (const std::string problem = problemOf(lab); !problem.empty()) {
                route.reply(400, refusal(problem));
                return;
            }
            for (const char *owned : {"id", "providerId", "status", "statusLabel", "createdAt"})
                lab[owned] = stored->value(owned, Json());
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
