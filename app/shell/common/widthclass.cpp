/*
 * Falls through strict lower bounds, so 900 is still Tablet and 600 Phone.
 */
#include "shell/common/widthclass.h"

namespace halvo {

WidthClass widthClassOf(double width)
{
    if (width > 900)
        return WidthClass::Desktop;
    if (width > 600)
        return WidthClass::Tablet;
    return WidthClass::Phone;
}

} // namespace halvo
