// Downloading an installer of 100 MB from a loopback server with the self-update's download
// (hashed as it arrives, checked, written to a private folder) against a plain
// QNetworkAccessManager download of the same bytes into memory (goal: at most 1.2 times).

#include "shell/update/updatedownload.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTcpServer>
#include <QTcpSocket>

#include <benchmark/benchmark.h>

#include <memory>

using namespace halvo;

namespace {

// Creates the application only when none exists yet, and never deletes it, so it outlasts the
// static server that depends on it.
QCoreApplication &application()
{
    // QCoreApplication keeps referring to argc and argv for its whole life, hence static storage
    // rather than locals.
    static int argc = 1;
    static char name[] = "halvo_benchmarks";
    static char *argv[] = {name, nullptr};
    [[maybe_unused]] static QCoreApplication *app
        = QCoreApplication::instance() ? nullptr : new QCoreApplication(argc, argv);
    return *QCoreApplication::instance();
}

// Answers every request with the same body, then closes the connection.
class BodyServer : public QTcpServer {
public:
    explicit BodyServer(QByteArray body)
        : m_body(std::move(body))
    {
        // Port 0 lets the system pick a free one; url() reads the chosen port back, so it is
        // meaningful only after this call.
        listen(QHostAddress::LocalHost, 0);
        connect(this, &QTcpServer::newConnection, this, [this] {
            // One signal may stand for several waiting connections, so the queue is emptied each
            // time.
            while (QTcpSocket *socket = nextPendingConnection()) {
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                    if (!socket->readAll().contains("\r\n\r\n"))
                        return;
                    socket->write(
                        "HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\nContent-Length: "
                        + QByteArray::number(m_body.size()) + "\r\nConnection: close\r\n\r\n");
                    socket->write(m_body);
                    // Closes only after the queued bytes have been written, so the body still goes
                    // out in full.
                    socket->disconnectFromHost();
                });
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
    }

    QString url() const { return QStringLiteral("http://127.0.0.1:%1/installer.pkg").arg(serverPort()); }

private:
    QByteArray m_body;
};

// Member order matters: `server` is initialised from `body`. QByteArray shares its data
// implicitly, so the server holds no second 100 MB.
struct World {
    QByteArray body = QByteArray(100 * 1024 * 1024, 'h');
    BodyServer server{body};
    UpdateInfo info;

    World()
    {
        info.latestVersion = QStringLiteral("9.0.0");
        info.url = server.url();
        info.filename = QStringLiteral("installer.pkg");
        // Hashed from the very bytes the server sends, so the download's check can succeed.
        info.sha256 = QString::fromLatin1(QCryptographicHash::hash(body, QCryptographicHash::Sha256).toHex());
    }
};

World &world()
{
    // Must come before the static below, because the server's sockets need an application to
    // deliver their events.
    application();
    static World w;
    return w;
}

void BM_UpdateDownload(benchmark::State &state)
{
    World &w = world();
    for (auto _ : state) {
        QEventLoop loop;
        bool kept = false;
        bool done = false;
        // Captures locals by reference, so this iteration must not end before the coroutine has
        // finished.
        auto run = [&]() -> QCoro::Task<> {
            auto downloading = downloadUpdateWithProgress(w.info, [](double) {});
            const UpdateDownloadResult result = co_await std::move(downloading);
            kept = result.file.has_value();
            done = true;
            loop.quit();
        };
        auto running = run();
        // The task starts running at once and may be finished already; its quit() would then have
        // come before exec(), which would wait for ever.
        if (!done)
            loop.exec();
        if (!kept)
            state.SkipWithError("the download failed");
    }
    state.SetBytesProcessed(state.iterations() * w.body.size());
}

void BM_PlainDownload(benchmark::State &state)
{
    World &w = world();
    for (auto _ : state) {
        // A new manager for each round, so no connection or state carries over from the one
        // before.
        QNetworkAccessManager manager;
        QEventLoop loop;
        QByteArray received;
        QNetworkReply *reply = manager.get(QNetworkRequest(QUrl(w.server.url())));
        QObject::connect(reply, &QNetworkReply::readyRead, reply, [&] {
            received += reply->readAll();
        });
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        loop.exec();
        // Collects whatever arrived after the last readyRead, before the length is compared.
        received += reply->readAll();
        if (received.size() != w.body.size())
            state.SkipWithError("the download was short");
        benchmark::DoNotOptimize(received.data());
        reply->deleteLater();
    }
    state.SetBytesProcessed(state.iterations() * w.body.size());
}

} // namespace

// A fixed count bounds the run: five rounds move 500 MB per benchmark, and both do equal work.
BENCHMARK(BM_PlainDownload)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_UpdateDownload)->Unit(benchmark::kMillisecond)->Iterations(5);
