/*
 * Ties plugin keys to the functions that register them. Both public functions walk the same table,
 * so the reported keys and the registrations share one list and one order. Plugins without an
 * implementation here still get an entry, made by unsupported().
 */
#include "generatedpluginregistrant.h"

#include "plugins/plugins.h"

#include <functional>

namespace halvo {

namespace {

using Registration = std::function<void(const PluginRegistrar &)>;

// The key is what the registry is asked for. It is separate from the channel name:
// AudioSessionPlugin, for one, is registered on halvo/audio_session.
struct PluginEntry {
    const char *key;
    Registration registration;
};

Registration unsupported(const char *channel)
{
    // The lambda keeps the pointer and not a copy of the text, so the channel name must live as
    // long as the table, as string literals do.
    return [channel](const PluginRegistrar &r) {
        plugins::registerUnsupported(r, QString::fromLatin1(channel));
    };
}

const std::vector<PluginEntry> &pluginTable()
{
    using namespace plugins;
    static const std::vector<PluginEntry> table = {
        {"AudioSessionPlugin", unsupported("halvo/audio_session")},
        {"FilePickerPlugin", registerFilePicker},
        {"FileSelectorPlugin", registerFileSelector},
        {"GeolocationPlugin",
            [](const PluginRegistrar &r) {
                registerGeolocation(r);
            }},
        {"AudioPlayerPlugin", unsupported("halvo/audio_player")},
        {"OpenFilePlugin", unsupported("halvo/open_file")},
        {"PackageInfoPlugin", registerPackageInfo},
        {"PdfSupportPlugin", unsupported(kPdfChannel)},
        {"SharePlugin", unsupported("halvo/share")},
        {"PreferencesPlugin", registerPreferences},
        {"SqlitePlugin", unsupported("halvo/sqlite")},
        {"UrlLauncherPlugin", registerUrlLauncher},
        {"VideoPlayerPlugin", unsupported("halvo/video_player")},
        {"WakelockPlugin", unsupported("halvo/wakelock")},
        {"WebViewPlugin", registerWebView},
    };
    return table;
}

} // namespace

QStringList generatedPluginKeys()
{
    QStringList keys;
    for (const auto &entry : pluginTable())
        keys << QString::fromLatin1(entry.key);
    return keys;
}

void RegisterGeneratedPlugins(PluginRegistry *registry)
{
    for (const auto &entry : pluginTable()) {
        // An entry for which the registry gives no registrar is passed over, and the rest are
        // still registered.
        if (auto registrar = registry->registrarFor(QString::fromLatin1(entry.key)))
            entry.registration(*registrar);
    }
}

} // namespace halvo
