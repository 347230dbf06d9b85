#include "domain/numbertext.h"

#include "domain/kitinternal.h"

namespace halvo {

QString shortestNumberText(double value)
{
    return kit::doubleText(value);
}

} // namespace halvo
