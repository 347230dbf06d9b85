// Linked into every test executable as an object file, so that its start-up code always runs.
//
// Two layers: stdout and stderr are replaced by stdio streams that scan what passes through
// them (this catches everything Qt Test and Qt's default handler print, whatever handler is
// installed), and a Qt message handler placed above Qt Test's own handler fails the running test
// function. Qt Test installs its handler without chaining when a run starts, so ours goes on top
// of it the first time a test function prints.

#include "secretscan.h"

#include <QCoreApplication>
#include <QMessageLogContext>
#include <QTest>
#include <QThread>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace halvo::test {

namespace {

constexpr std::string_view kMask = "<registered secret>";

struct Scan {
    std::mutex mutex;
    std::vector<std::string> secrets; // UTF-8
    std::string pending[2]; // the unfinished line of stdout and of stderr
    std::atomic<int> leaks{0};
    std::atomic<bool> onTop{false};
    QtMessageHandler below = nullptr;
};

Scan &scan()
{
    static Scan *s = new Scan; // never destroyed: streams write to it until the process ends
    return *s;
}

// Set while our handler hands a message on, so that the streams do not report it twice.
thread_local bool t_reported = false;

void writeAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n <= 0)
            return;
        bytes.remove_prefix(std::size_t(n));
    }
}

// The text with every registered secret masked; `found` tells whether there was one.
std::string masked(std::string text, const std::vector<std::string> &secrets, bool *found)
{
    for (const std::string &secret : secrets) {
        for (std::size_t at = text.find(secret); at != std::string::npos; at = text.find(secret, at)) {
            *found = true;
            text.replace(at, secret.size(), kMask);
            at += kMask.size();
        }
    }
    return text;
}

void report(std::string_view where, const std::string &line)
{
    const char *function = QTest::currentTestFunction();
    std::string text = "SECRET LEAK";
    if (function)
        text += std::string(" in ") + function + "()";
    text += " (" + std::string(where) + "): " + line;
    if (text.back() != '\n')
        text += '\n';
    writeAll(STDERR_FILENO, text);
}

void takeTheTop();

// The write function of the replacement streams: scans, masks and writes to the real descriptor.
// The unfinished line is scanned again with what follows, so that a secret written in pieces is
// still caught (masking then covers only the part not yet written).
ssize_t streamWrite(void *cookie, const char *data, size_t size)
{
    const int fd = int(reinterpret_cast<std::intptr_t>(cookie));
    Scan &s = scan();
    const std::string raw(data, size);
    std::string out;
    std::string leaked;
    {
        std::lock_guard lock(s.mutex);
        std::string &pending = s.pending[fd == STDOUT_FILENO ? 0 : 1];
        bool found = false;
        const std::string line = masked(pending + raw, s.secrets, &found);
        bool unused = false;
        out = masked(raw, s.secrets, &unused);
        if (found && !t_reported) {
            s.leaks.fetch_add(1);
            leaked = line;
        }
        // The masked rest, so that a secret already reported is not reported again.
        const std::size_t newline = line.rfind('\n');
        pending = newline == std::string::npos ? line : line.substr(newline + 1);
        if (pending.size() > 4096)
            pending.erase(0, pending.size() - 4096);
    }
    writeAll(fd, out);
    if (!leaked.empty())
        report(fd == STDOUT_FILENO ? "stdout" : "stderr", leaked);
    if (!s.onTop.load() && QTest::currentTestFunction())
        takeTheTop();
    return ssize_t(size);
}

#ifdef __GLIBC__
FILE *scanningStream(int fd, int mode)
{
    cookie_io_functions_t io{};
    io.write = &streamWrite;
    FILE *f = fopencookie(reinterpret_cast<void *>(std::intptr_t(fd)), "w", io);
    if (f)
        setvbuf(f, nullptr, mode, BUFSIZ);
    return f;
}
#endif

void handler(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    Scan &s = scan();
    bool found = false;
    std::string line;
    {
        std::lock_guard lock(s.mutex);
        line = masked(message.toStdString(), s.secrets, &found);
    }
    if (found) {
        s.leaks.fetch_add(1);
        report("Qt message", line);
        const bool mainThread = QCoreApplication::instance()
            && QThread::currentThread() == QCoreApplication::instance()->thread();
        if (mainThread && QTest::currentTestFunction())
            QTest::qFail(("A log line holds a registered secret: " + line).c_str(), __FILE__, __LINE__);
    }
    if (QtMessageHandler below = s.below) {
        t_reported = found;
        below(type, context, message);
        t_reported = false;
    }
}

void takeTheTop()
{
    Scan &s = scan();
    if (s.onTop.exchange(true))
        return;
    s.below = qInstallMessageHandler(&handler);
}

void atExit()
{
    std::fflush(stdout);
    std::fflush(stderr);
    if (const int leaks = scan().leaks.load()) {
        writeAll(STDERR_FILENO,
            "SECRET LEAK: " + std::to_string(leaks) + " line(s) held a registered secret; failing the run\n");
        std::fflush(nullptr);
        ::_exit(1);
    }
}

const bool g_installed = [] {
    std::fflush(stdout);
    std::fflush(stderr);
#ifdef __GLIBC__
    if (FILE *out = scanningStream(STDOUT_FILENO, _IOLBF))
        stdout = out;
    if (FILE *err = scanningStream(STDERR_FILENO, _IONBF))
        stderr = err;
#else
    // Without stdio cookies only the message handler scans; it goes on top at once and Qt Test
    // then covers it, so leaks show in the exit status only before and after the test run.
    takeTheTop();
#endif
    std::atexit(&atExit);
    return true;
}();

} // namespace

void registerSecret(const QString &secret)
{
    if (secret.isEmpty())
        return;
    Scan &s = scan();
    std::lock_guard lock(s.mutex);
    s.secrets.push_back(secret.toStdString());
}

int secretLeakCount()
{
    return scan().leaks.load();
}

} // namespace halvo::test
