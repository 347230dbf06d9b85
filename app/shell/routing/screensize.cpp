/*
 * Picks the first class whose upper bound exceeds the width, so 600 is already Tablet.
 */
#include "shell/routing/screensize.h"

namespace halvo {

ScreenSize screenSizeOf(double width)
{
    if (width < 600)
        return ScreenSize::Mobile;
    if (width < 900)
        return ScreenSize::Tablet;
    if (width < 1280)
        return ScreenSize::Desktop;
    return ScreenSize::Wide;
}

} // namespace halvo
