#pragma once

#include <QString>

namespace halvo {

// Navigation by location, as the services below the views need it. The application's router
// implements it; the backend only holds a pointer to it.
class Navigator {
public:
    virtual ~Navigator() = default;

    // Replaces the whole page stack by the stack of the location.
    virtual void go(const QString &location) = 0;
    // Puts the page of the location on top of the current one, keeping the way back.
    virtual void push(const QString &location) = 0;
    // Removes the top page; false when there was nothing to pop.
    virtual bool pop() = 0;
    virtual bool canPop() const = 0;
    // The location of the page on top, query included.
    virtual QString currentLocation() const = 0;

protected:
    Navigator() = default;
    Navigator(const Navigator &) = default;
    Navigator &operator=(const Navigator &) = default;
};

} // namespace halvo
