#include "shell/common/widthclass.h"

namespace halvo {

WidthClass widthClassOf(double windowWidth)
{
    if (windowWidth > 900)
        return WidthClass::Desktop;
    if (windowWidth > 600)
        return WidthClass::Tablet;
    return WidthClass::Phone;
}

} // namespace halvo
