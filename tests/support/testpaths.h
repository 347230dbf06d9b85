#pragma once

// Folders of the source tree and the build that tests read from and draw into. They are compiled
// into one generated source, so that no other unit's compiler command holds a path of the clone
// (clones in other folders then share the compiler cache).

#include <QString>

namespace halvo::test {

QString testsDir(); // <source>/tests
QString fixturesDir(); // <source>/tests/fixtures
QString screenshotDir(); // <build>/screenshots

} // namespace halvo::test
