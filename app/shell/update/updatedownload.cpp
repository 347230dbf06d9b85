#include "shell/update/updatedownload.h"

#include "backend/environment.h"
#include "backend/http/backendsession.h"
#include "shell/update/updatehelper.h"

#include <QCoreApplication>
#include <QCoro/QCoroFuture>
#include <QCoro/QCoroNetworkReply>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QProcess>
#include <QPromise>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>

#include <openssl/evp.h>
#include <openssl/x509.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <system_error>
#include <thread>

namespace halvo {

struct DownloadedUpdate::Key { };

DownloadedUpdate::DownloadedUpdate(
    const Key &, std::shared_ptr<QTemporaryDir> dir, QString path, QByteArray sha256)
    : m_dir(std::move(dir))
    , m_path(std::move(path))
    , m_sha256(std::move(sha256))
{
}

void DownloadedUpdate::keep() const
{
    if (m_dir)
        m_dir->setAutoRemove(false);
}

namespace {

struct LaterDeleter {
    void operator()(QObject *object) const { object->deleteLater(); }
};

struct Failed {
    QString reason;
    bool unverified = false;
};

// SHA-256 through OpenSSL, fed as the bytes come.
class Sha256 {
public:
    Sha256()
        : m_context(EVP_MD_CTX_new(), &EVP_MD_CTX_free)
    {
        m_ok = m_context && EVP_DigestInit_ex(m_context.get(), EVP_sha256(), nullptr) == 1;
    }
    void add(const char *data, qint64 size)
    {
        m_ok = m_ok && EVP_DigestUpdate(m_context.get(), data, std::size_t(size)) == 1;
    }
    // The raw digest, or none when OpenSSL failed.
    std::optional<QByteArray> result()
    {
        unsigned char digest[EVP_MAX_MD_SIZE];
        unsigned int size = 0;
        if (!m_ok || EVP_DigestFinal_ex(m_context.get(), digest, &size) != 1)
            return std::nullopt;
        return QByteArray(reinterpret_cast<const char *>(digest), qsizetype(size));
    }

private:
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> m_context;
    bool m_ok = false;
};

// Hashes and writes the downloaded blocks in order on a thread of its own, so that the network
// is read while the previous blocks are hashed and written. The caller hands over blocks with
// add() and awaits finish() before it touches the file again; the thread ends then.
class InstallerWriter {
public:
    struct Outcome {
        std::optional<QByteArray> digest; // none when hashing failed
        QString writeError; // empty when every block was written
    };

    explicit InstallerWriter(const QString &path)
        : m_file(path)
    {
    }
    ~InstallerWriter()
    {
        stop(true);
        if (m_thread.joinable())
            m_thread.join();
    }
    InstallerWriter(const InstallerWriter &) = delete;
    InstallerWriter &operator=(const InstallerWriter &) = delete;

    // Opens the file and starts the thread; the reason when either failed.
    std::optional<QString> start()
    {
        if (!m_file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            return m_file.errorString();
        try {
            m_thread = std::thread([this] {
                run();
            });
        } catch (const std::system_error &error) {
            return QString::fromLocal8Bit(error.what());
        }
        return std::nullopt;
    }
    void add(QByteArray block)
    {
        {
            const std::lock_guard lock(m_mutex);
            m_blocks.push_back(std::move(block));
        }
        m_wake.notify_one();
    }
    // A write failed: later blocks are dropped.
    bool failed() const { return m_failed.load(std::memory_order_relaxed); }
    // Ends the thread once the blocks handed over are done (or, with `drop`, at once) and closes
    // the file.
    QCoro::Task<Outcome> finish(bool drop = false)
    {
        if (m_thread.joinable()) {
            QFuture<void> done = m_done.future();
            stop(drop);
            co_await done;
            m_thread.join();
        }
        m_file.close();
        co_return Outcome{m_hash.result(), m_writeError};
    }

private:
    void stop(bool drop)
    {
        {
            const std::lock_guard lock(m_mutex);
            m_ending = true;
            if (drop)
                m_blocks.clear();
        }
        m_wake.notify_one();
    }
    void run()
    {
        m_done.start();
        for (;;) {
            QByteArray block;
            {
                std::unique_lock lock(m_mutex);
                m_wake.wait(lock, [this] {
                    return m_ending || !m_blocks.empty();
                });
                if (m_blocks.empty())
                    break;
                block = std::move(m_blocks.front());
                m_blocks.pop_front();
            }
            if (m_failed.load(std::memory_order_relaxed))
                continue;
            m_hash.add(block.constData(), block.size());
            if (m_file.write(block) != block.size()) {
                m_writeError = m_file.errorString();
                m_failed.store(true, std::memory_order_relaxed);
            }
        }
        m_done.finish();
    }

    QFile m_file;
    Sha256 m_hash;
    QString m_writeError;
    std::atomic<bool> m_failed = false;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<QByteArray> m_blocks;
    bool m_ending = false;
    QPromise<void> m_done;
    std::thread m_thread;
};

UpdateDownloadResult failure(const Failed &failed)
{
    qInfo().noquote() << QStringLiteral("❌ Failed to download update: ") + failed.reason;
    return UpdateDownloadResult{
        std::nullopt, failed.reason, failed.unverified ? unverifiedInstallerText() : QString()};
}

std::optional<QString> signingKey()
{
    // The compiled environment only: the server cannot hand out the key that checks its own files.
    const std::optional<QString> key = Environment::value(QLatin1String(kUpdateSigningKeySetting));
    if (!key || key->trimmed().isEmpty())
        return std::nullopt;
    return key->trimmed();
}

std::optional<QByteArray> expectedDigest(const QString &hex)
{
    const QByteArray text = hex.trimmed().toLatin1();
    if (text.size() != 64)
        return std::nullopt;
    const QByteArray raw = QByteArray::fromHex(text);
    if (raw.size() != 32 || raw.toHex() != text.toLower())
        return std::nullopt;
    return raw;
}

std::optional<QByteArray> sha256Of(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    Sha256 hash;
    QByteArray block(1 << 20, Qt::Uninitialized);
    for (;;) {
        const qint64 read = file.read(block.data(), block.size());
        if (read < 0)
            return std::nullopt;
        if (read == 0)
            break;
        hash.add(block.constData(), read);
    }
    return hash.result();
}

// Checks the file written at `path` that hashed to `digest`; the failure, or none.
std::optional<Failed> verify(const QString &path, const QByteArray &digest, const UpdateInfo &info)
{
    const std::optional<QByteArray> expected = expectedDigest(info.sha256);
    if (!expected)
        return Failed{QStringLiteral("the release answer gave no valid SHA-256 for the installer"), true};
    if (digest != *expected)
        return Failed{QStringLiteral("the installer's SHA-256 does not match the release answer"), true};
    if (const std::optional<QString> key = signingKey()) {
        if (info.signature.isEmpty())
            return Failed{QStringLiteral("the installer is not signed"), true};
        // The signature covers the whole file: read where it lies, not copied.
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return Failed{QStringLiteral("could not read the installer: ") + file.errorString()};
        const uchar *mapped = file.size() > 0 ? file.map(0, file.size()) : nullptr;
        if (file.size() > 0 && !mapped)
            return Failed{QStringLiteral("could not read the installer: ") + file.errorString()};
        const QByteArray data = QByteArray::fromRawData(reinterpret_cast<const char *>(mapped), file.size());
        if (!verifyInstallerSignature(data, info.signature, *key))
            return Failed{QStringLiteral("the installer's signature is not valid"), true};
    }
    return std::nullopt;
}

} // namespace

QString unverifiedInstallerText()
{
    return QStringLiteral("The installer could not be verified.");
}

bool isAllowedInstallerUrl(const QString &url)
{
    const QUrl address(url, QUrl::StrictMode);
    if (!address.isValid() || address.host().isEmpty())
        return false;
    const QString scheme = address.scheme().toLower();
    if (scheme == QLatin1String("https"))
        return true;
    if (scheme != QLatin1String("http"))
        return false;
    const QString host = address.host();
    return host == QLatin1String("localhost") || QHostAddress(host).isLoopback();
}

bool verifyInstallerSignature(const QByteArray &data, const QString &signature, const QString &publicKey)
{
    const QByteArray der
        = QByteArray::fromBase64(publicKey.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    const QByteArray sig
        = QByteArray::fromBase64(signature.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (der.isEmpty() || sig.isEmpty())
        return false;
    const auto *cursor = reinterpret_cast<const unsigned char *>(der.constData());
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(
        d2i_PUBKEY(nullptr, &cursor, long(der.size())), &EVP_PKEY_free);
    if (!key || EVP_PKEY_get_base_id(key.get()) != EVP_PKEY_ED25519)
        return false;
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    if (!context || EVP_DigestVerifyInit(context.get(), nullptr, nullptr, nullptr, key.get()) != 1)
        return false;
    return EVP_DigestVerify(context.get(), reinterpret_cast<const unsigned char *>(sig.constData()),
               std::size_t(sig.size()), reinterpret_cast<const unsigned char *>(data.constData()),
               std::size_t(data.size()))
        == 1;
}

QCoro::Task<UpdateDownloadResult> downloadUpdateWithProgress(
    UpdateInfo info, std::function<void(double)> onProgress, QObject *scope)
{
    const std::optional<QString> name = installerFileName(info.filename);
    if (!name)
        co_return failure(
            {QStringLiteral("the installer's file name \"%1\" is not a file name").arg(info.filename)});
    if (!isAllowedInstallerUrl(info.url))
        co_return failure({QStringLiteral("the installer's address is not HTTPS")});
    auto dir = std::make_shared<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/halvo-update-XXXXXX"));
    if (!dir->isValid())
        co_return failure({QStringLiteral("no temporary directory: ") + dir->errorString()});

    // The bytes go to a temporary file as they arrive; it takes the installer's name only once
    // they passed the check.
    const QString path = QDir(dir->path()).filePath(*name);
    const QString part = path + QStringLiteral(".part");
    InstallerWriter writer(part);
    if (const std::optional<QString> refused = writer.start())
        co_return failure({QStringLiteral("could not write the installer: ") + *refused});
    // Every way out waits for the writer, which drops what it was still given when the download
    // failed.
    const auto failed = [&writer](Failed reason) -> QCoro::Task<UpdateDownloadResult> {
        // Named tasks: GCC 12 mishandles an awaited call that makes temporaries.
        auto finishing = writer.finish(true);
        co_await std::move(finishing);
        co_return failure(reason);
    };

    QPointer<QObject> cancelScope(scope);
    const bool scoped = scope != nullptr;
    // The session's plain client (or one of this download's own, which goes once the event loop
    // is back, never inside one of its signals).
    const std::shared_ptr<QNetworkAccessManager> manager = BackendSession::plain();
    QNetworkRequest request{QUrl(info.url)};
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    const std::unique_ptr<QNetworkReply, LaterDeleter> reply(manager->get(request));
    QNetworkReply *raw = reply.get();
    if (scope)
        QObject::connect(scope, &QObject::destroyed, raw, &QNetworkReply::abort, Qt::QueuedConnection);

    // The reply's blocks are handed to the writer as they come, without a copy.
    qint64 received = 0;
    auto take = [&] {
        if (raw->bytesAvailable() <= 0)
            return;
        QByteArray block = raw->readAll();
        if (block.isEmpty())
            return;
        received += block.size();
        writer.add(std::move(block));
        if (writer.failed()) {
            raw->abort();
            return;
        }
        const qint64 total = raw->header(QNetworkRequest::ContentLengthHeader).toLongLong();
        if (total > 0 && onProgress)
            onProgress(std::min(1.0, double(received) / double(total)));
    };
    QObject::connect(raw, &QNetworkReply::readyRead, raw, take);
    if (!raw->isFinished())
        co_await raw;
    // What the last signal left unread.
    take();
    if (scoped && !cancelScope) {
        auto failing = failed(Failed{QStringLiteral("cancelled")});
        co_return co_await std::move(failing);
    }
    if (writer.failed()) {
        auto finishing = writer.finish(true);
        const InstallerWriter::Outcome written = co_await std::move(finishing);
        co_return failure({QStringLiteral("could not write the installer: ") + written.writeError});
    }
    const int status = raw->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (raw->error() != QNetworkReply::NoError) {
        const bool answered = status != 0;
        auto failing = failed(Failed{
            answered ? QStringLiteral("the server answered %1").arg(status) : raw->errorString(), answered});
        co_return co_await std::move(failing);
    }
    if (status < 200 || status > 299) {
        auto failing = failed(Failed{QStringLiteral("the server answered %1").arg(status), true});
        co_return co_await std::move(failing);
    }
    // A connection closed before the announced length is not always an error to Qt. A coded body
    // has the length of its coding, so only a plain one is measured.
    const qint64 announced = raw->header(QNetworkRequest::ContentLengthHeader).toLongLong();
    const QByteArray coding = raw->rawHeader("Content-Encoding").trimmed().toLower();
    if (announced > 0 && (coding.isEmpty() || coding == "identity") && received < announced) {
        auto failing = failed(
            Failed{QStringLiteral("the download ended after %1 of %2 bytes").arg(received).arg(announced)});
        co_return co_await std::move(failing);
    }

    auto finishing = writer.finish();
    const InstallerWriter::Outcome written = co_await std::move(finishing);
    if (!written.writeError.isEmpty())
        co_return failure({QStringLiteral("could not write the installer: ") + written.writeError});
    if (!written.digest)
        co_return failure({QStringLiteral("the installer could not be hashed")});
    if (const std::optional<Failed> unverified = verify(part, *written.digest, info))
        co_return failure(*unverified);
    if (!QFile::rename(part, path))
        co_return failure({QStringLiteral("could not write the installer: it could not take its name")});
    if (onProgress)
        onProgress(1);
    co_return UpdateDownloadResult{
        DownloadedUpdate(DownloadedUpdate::Key{}, std::move(dir), path, *written.digest), QString(),
        QString()};
}

InstallOutcome installUpdate(const DownloadedUpdate &update)
{
    const auto refused = [](const QString &reason) {
        qInfo().noquote() << QStringLiteral("❌ Failed to launch installer: ") + reason;
    };
    // The file must still be the one that was checked.
    const std::optional<QByteArray> digest = sha256Of(update.path());
    if (!digest || *digest != update.sha256()) {
        refused(QStringLiteral("the installer changed after its check"));
        return InstallOutcome::Changed;
    }

    QProcess process;
#ifdef Q_OS_MACOS
    process.setProgram(QStringLiteral("open"));
    process.setArguments({update.path()});
#else
    QFile::setPermissions(update.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    process.setProgram(update.path());
    process.setWorkingDirectory(QFileInfo(update.path()).absolutePath());
#endif
    if (!process.startDetached()) {
        refused(process.errorString());
        return InstallOutcome::NotStarted;
    }
    update.keep();
    // Ends the application once the caller's step is done.
    QTimer::singleShot(0, QCoreApplication::instance(), [] {
        QCoreApplication::exit(0);
    });
    return InstallOutcome::Started;
}

} // namespace halvo
