/*
 * Stores the view's size and emits changed() on a real difference; adding 1 keeps qFuzzyCompare
 * usable around 0.
 */
#include "shell/routing/responsivecontext.h"

namespace halvo {

void ResponsiveContext::setScreenWidth(double width)
{
    if (qFuzzyCompare(width + 1, m_width + 1))
        return;
    m_width = width;
    emit changed();
}

void ResponsiveContext::setScreenHeight(double height)
{
    if (qFuzzyCompare(height + 1, m_height + 1))
        return;
    m_height = height;
    emit changed();
}

} // namespace halvo
