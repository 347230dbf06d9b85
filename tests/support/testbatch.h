#pragma once

// The main() of a program that holds several tests: `<program> <test> [Qt Test options]` runs the
// test so named with the options, under the application name its own program used to give it
// (settings, caches and keychain entries keyed by that name stay apart between tests that run at
// the same time). Without a known name it lists the program's tests and fails.

#include <initializer_list>

namespace halvo::test {

struct BatchedTest {
    const char *name;
    int (*main)(int argc, char *argv[]);
};

int runBatchedTest(std::initializer_list<BatchedTest> tests, int argc, char *argv[]);

} // namespace halvo::test
