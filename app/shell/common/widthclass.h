#pragma once

// Width classes of the lab, lab user, catalogue, order and settlement screens, by the width of
// their page's media: desktop when wider than 900, tablet when wider than 600 and at most 900,
// phone otherwise. (The media's own ScreenSize has other boundaries.)
//
//   const WidthClass size = widthClassOf(mediaWidth());            // C++, in the screen's state
//   FooScreenState { media: page.media }                           // QML hands the state the media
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

WidthClass widthClassOf(double width);

} // namespace halvo
