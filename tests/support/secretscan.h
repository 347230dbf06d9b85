#pragma once

#include <QString>

namespace halvo::test {

// The secret scan, on in every test executable from start-up: any line written to stdout or
// stderr through stdio (Qt's own output, the test log, printf) or passed to the Qt message
// handler that holds a registered secret fails the test. The line goes out with the secret
// masked. A leak in a test function fails that function; any leak also makes the executable
// exit with 1.

// Registers a secret a test uses (a token, password, code or bearer value); it stays registered
// for the rest of the run. Empty text is ignored.
void registerSecret(const QString &secret);

// How many leaking lines were seen so far.
int secretLeakCount();

} // namespace halvo::test
