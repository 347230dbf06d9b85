#pragma once

// Labels of an order's origin codes (channel, checkout source, partner type): the order list's
// cards and the order page's header share them.

#include "shell/icons/appicon.h"

#include <QString>

#include <optional>

namespace halvo {

class OrderOriginHelper {
public:
    // None for none, else pretty(code).
    static std::optional<QString> channelLabel(const std::optional<QString> &code);
    // "CONSUMER_APP" as "Consumer App": the words between underscores, empty ones dropped, each
    // capitalised, joined by single spaces.
    static QString pretty(const QString &code);

    // The icons of the origin codes; an unlisted code gets its field's fallback. The consumer
    // channel's icon also marks a prescriber who is not a doctor.
    static AppIconData channelIcon(const QString &code);
    static AppIconData checkoutIcon(const QString &code);
    static AppIconData partnerIcon(const QString &code);
};

} // namespace halvo
