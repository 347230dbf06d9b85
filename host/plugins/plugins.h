#pragma once

#include "platform/pluginregistry.h"

#include <chrono>

namespace halvo::plugins {

// Channel names the application module calls.
inline constexpr auto kFilePickerChannel = "halvo/file_picker";
inline constexpr auto kFileSelectorChannel = "halvo/file_selector";
inline constexpr auto kGeolocationChannel = "halvo/geolocation";
inline constexpr auto kPackageInfoChannel = "halvo/package_info";
inline constexpr auto kPdfChannel = "halvo/pdf";
inline constexpr auto kPreferencesChannel = "halvo/preferences";
inline constexpr auto kUrlLauncherChannel = "halvo/url_launcher";
inline constexpr auto kWebViewChannel = "halvo/webview";

void registerFilePicker(const PluginRegistrar &registrar);
void registerFileSelector(const PluginRegistrar &registrar);
// How long a position request waits for a source that does not answer.
inline constexpr std::chrono::milliseconds kPositionTimeout{10000};
// The device position through Qt Positioning: the default source, or the one the environment
// names ("GEOLOCATION_SOURCE", with "GEOLOCATION_NMEA_SOURCE" for the NMEA plugin). A request
// that gets no position in `positionTimeout` fails with "TIMEOUT".
void registerGeolocation(
    const PluginRegistrar &registrar, std::chrono::milliseconds positionTimeout = kPositionTimeout);
void registerPackageInfo(const PluginRegistrar &registrar);
void registerPreferences(const PluginRegistrar &registrar);
void registerUrlLauncher(const PluginRegistrar &registrar);
// "isAvailable": whether the web engine that draws the maps is installed.
void registerWebView(const PluginRegistrar &registrar);
bool webEngineAvailable();
// A plugin this platform does not provide: every call answers "not implemented".
void registerUnsupported(const PluginRegistrar &registrar, const QString &channelName);

} // namespace halvo::plugins
