#pragma once

// Opening a link with the system through the host's URL launcher channel: asked first whether it
// can, then told to open it.
//
//   auto opening = UrlLauncher::launch(url, QStringLiteral("Could not open maps"),
//       UrlLauncher::Mode::External);
//   const std::optional<QString> failure = co_await std::move(opening);
//   if (failure) ... show the screen's own message ...

#include <QCoro/QCoroTask>
#include <QString>
#include <QUrl>

#include <optional>

namespace halvo::UrlLauncher {

inline constexpr auto kChannel = "halvo/url_launcher";

enum class Mode { Default, External };

// Opens `url`: none when it was opened, else the failure's text: `cannotLaunch` when the system
// has no handler for the link (or there is no link), else what the launcher reported.
QCoro::Task<std::optional<QString>> launch(QUrl url, QString cannotLaunch, Mode mode = Mode::Default);

// A well-formed web address: http or https with a host, nothing the parser had to mend.
bool isWebAddress(const QUrl &url);

} // namespace halvo::UrlLauncher
