#pragma once

// Width classes of the lab, lab user and catalogue screens, by the width of the window: desktop
// when wider than 900, tablet when wider than 600 and at most 900, phone otherwise. (The shell's
// ScreenSize has other boundaries and describes the page area; these screens go by the window.)
//
//   const WidthClass size = widthClassOf(windowWidth);             // C++, in the screen's state
//   FooScreenState { windowWidth: page.Window.width }              // QML hands the state the width
//   columns: state.widthClass === WidthClass.Desktop ? 3 : 2        // or better, a state property

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace halvo {

namespace WidthClasses {
Q_NAMESPACE
QML_NAMED_ELEMENT(WidthClass)

enum class WidthClass { Phone, Tablet, Desktop };
Q_ENUM_NS(WidthClass)

} // namespace WidthClasses

using WidthClass = WidthClasses::WidthClass;

WidthClass widthClassOf(double windowWidth);

} // namespace halvo
