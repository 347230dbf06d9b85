#pragma once

#include "backend/themestate.h"

#include <QString>

#include <optional>

namespace halvo {

// The stored theme choice: the integer preference "theme" (0 light, 1 dark, 2 system).
// The one place that reads and writes it until the session storage offers it.
class ThemePreference {
public:
    // The stored choice; light when absent, nothing when the stored value is not 0, 1 or 2.
    static std::optional<ThemeState> load();
    static void save(ThemeState state);
};

QString toText(ThemeState state);

} // namespace halvo
