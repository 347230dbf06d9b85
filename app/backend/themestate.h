#pragma once

namespace halvo {

// The user's theme choice; the preferences keep its index ("theme": 0, 1 or 2).
enum class ThemeState { light = 0, dark = 1, system = 2 };

} // namespace halvo
