/*
 * Turns the JSON of a release answer into either a filled update or a failure text. The checks go
 * from the outside in, first the object, then its platform file, then the required texts, and the
 * first one that fails decides the message. Each member is looked up and type-checked before it is
 * read, so a missing or wrongly typed one does not throw.
 */
#include "shell/update/updateinfo.h"

#include <nlohmann/json.hpp>

namespace halvo {

namespace {

using Json = nlohmann::ordered_json;

bool isTrue(const Json &object, const char *key)
{
    const auto it = object.find(key);
    return it != object.end() && it->is_boolean() && it->get<bool>();
}

std::optional<QString> textOf(const Json &object, const char *key)
{
    const auto it = object.find(key);
    if (it == object.end() || !it->is_string())
        return std::nullopt;
    return QString::fromStdString(it->get<std::string>());
}

UpdateInfoRead failed(QString why)
{
    return UpdateInfoRead{std::nullopt, std::move(why)};
}

QString notText(const char *key)
{
    return QStringLiteral("Invalid update information: \"%1\" is not a text.").arg(QLatin1String(key));
}

} // namespace

UpdateInfoRead readUpdateInfo(const Json *data)
{
    if (!data || !data->is_object())
        return failed(QStringLiteral("The release answer holds no update information."));
    const auto file = data->find("platform_file");
    if (file == data->end() || !file->is_object())
        return failed(QStringLiteral("Update available but no file found for this platform."));

    UpdateInfo info;
    info.mandatory = isTrue(*data, "mandatory") || isTrue(*data, "force_update");
    const std::pair<const Json *, const char *> required[]
        = {{data, "latest_version"}, {data, "release_notes"}, {&*file, "url"}, {&*file, "filename"}};
    // Paired with required by index, so both lists must keep the same order and length: entry 2,
    // "url", is written to info.url.
    QString *targets[] = {&info.latestVersion, &info.releaseNotes, &info.url, &info.filename};
    for (std::size_t i = 0; i < std::size(required); ++i) {
        const std::optional<QString> value = textOf(*required[i].first, required[i].second);
        if (!value)
            return failed(notText(required[i].second));
        *targets[i] = *value;
    }
    // A wrong type counts as missing here: a numeric "sha256" gives an empty text, not a failure.
    info.sha256 = textOf(*file, "sha256").value_or(QString());
    info.signature = textOf(*file, "signature").value_or(QString());
    return UpdateInfoRead{info, QString()};
}

} // namespace halvo
