#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace halvo {

namespace ScreenSizes {
Q_NAMESPACE
QML_NAMED_ELEMENT(ScreenSize)

// Window-size classes by the width that a view sees (inside the shell's rail layout, the page
// area): mobile below 600, tablet below 900, desktop below 1280, wide from 1280.
enum class ScreenSize { Mobile, Tablet, Desktop, Wide };
Q_ENUM_NS(ScreenSize)

} // namespace ScreenSizes

using ScreenSize = ScreenSizes::ScreenSize;

ScreenSize screenSizeOf(double width);

} // namespace halvo
