/*
 * Looks up the first argument in a table of tests and passes the matching one the remaining
 * arguments, returning its result to the caller.
 */
#include "testbatch.h"

#include <QCoreApplication>

#include <cstdio>
#include <cstring>

namespace halvo::test {

int runBatchedTest(std::initializer_list<BatchedTest> tests, int argc, char *argv[])
{
    const char *wanted = argc > 1 ? argv[1] : nullptr;
    for (const BatchedTest &test : tests) {
        if (wanted && std::strcmp(wanted, test.name) == 0) {
            QCoreApplication::setApplicationName(QString::fromLatin1(test.name));
            // The test sees the program's name, then its own options.
            argv[1] = argv[0];
            // With "prog alpha -v1", argc drops from 3 to 2 and the test receives prog and -v1.
            return test.main(argc - 1, argv + 1);
        }
    }
    std::fprintf(stderr, "Usage: %s <test> [Qt Test options]\nIts tests:\n", argc > 0 ? argv[0] : "test");
    for (const BatchedTest &test : tests)
        std::fprintf(stderr, "  %s\n", test.name);
    return 2;
}

} // namespace halvo::test
