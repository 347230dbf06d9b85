#include "shell/update/updatedownload.h"

#include "backend/environment.h"
#include "shell/update/updatehelper.h"

#include <QCoreApplication>
#include <QCoro/QCoroNetworkReply>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QProcess>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>

#include <openssl/evp.h>
#include <openssl/x509.h>

#include <algorithm>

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

// The most memory reserved ahead from a Content-Length; a larger file still grows as it comes.
constexpr qint64 kMaxReserve = qint64(1) << 30;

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

// Checks the bytes; the failure, or none.
std::optional<Failed> verify(const QByteArray &data, const QByteArray &digest, const UpdateInfo &info)
{
    const std::optional<QByteArray> expected = expectedDigest(info.sha256);
    if (!expected)
        return Failed{QStringLiteral("the release answer gave no valid SHA-256 for the installer"), true};
    if (digest != *expected)
        return Failed{QStringLiteral("the installer's SHA-256 does not match the release answer"), true};
    if (const std::optional<QString> key = signingKey()) {
        if (info.signature.isEmpty())
            return Failed{QStringLiteral("the installer is not signed"), true};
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
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        co_return failure({QStringLiteral("could not write the installer: ") + file.errorString()});

    QPointer<QObject> cancelScope(scope);
    const bool scoped = scope != nullptr;
    // The client and its reply go once the event loop is back, never inside one of their signals.
    std::unique_ptr<QNetworkAccessManager, LaterDeleter> manager(new QNetworkAccessManager);
    manager->setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
    QNetworkRequest request{QUrl(info.url)};
    QNetworkReply *raw = manager->get(request);
    if (scope)
        QObject::connect(scope, &QObject::destroyed, raw, &QNetworkReply::abort, Qt::QueuedConnection);

    // Read straight into the buffer (reserved once the length is known), hashed and written on
    // the way. The signature check needs the whole file in memory.
    QByteArray buffer;
    Sha256 hash;
    bool reserved = false;
    bool writeFailed = false;
    auto take = [&] {
        const qint64 available = raw->bytesAvailable();
        if (available <= 0)
            return;
        const qint64 total = raw->header(QNetworkRequest::ContentLengthHeader).toLongLong();
        if (!reserved && total > 0) {
            reserved = true;
            buffer.reserve(qsizetype(std::min(total, kMaxReserve)));
        }
        const qsizetype at = buffer.size();
        buffer.resize(at + qsizetype(available));
        const qint64 read = raw->read(buffer.data() + at, available);
        buffer.resize(at + qsizetype(std::max<qint64>(read, 0)));
        if (read <= 0)
            return;
        hash.add(buffer.constData() + at, read);
        if (!writeFailed && file.write(buffer.constData() + at, read) != read) {
            writeFailed = true;
            raw->abort();
        }
        if (total > 0 && onProgress)
            onProgress(std::min(1.0, double(buffer.size()) / double(total)));
    };
    QObject::connect(raw, &QNetworkReply::readyRead, raw, take);
    if (!raw->isFinished())
        co_await raw;
    // What the last signal left unread.
    take();
    if (scoped && !cancelScope)
        co_return failure({QStringLiteral("cancelled")});
    if (writeFailed)
        co_return failure({QStringLiteral("could not write the installer: ") + file.errorString()});
    const int status = raw->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (raw->error() != QNetworkReply::NoError) {
        const bool answered = status != 0;
        co_return failure(
            {answered ? QStringLiteral("the server answered %1").arg(status) : raw->errorString(), answered});
    }
    if (status < 200 || status > 299)
        co_return failure({QStringLiteral("the server answered %1").arg(status), true});
    // A connection closed before the announced length is not always an error to Qt. A coded body
    // has the length of its coding, so only a plain one is measured.
    const qint64 announced = raw->header(QNetworkRequest::ContentLengthHeader).toLongLong();
    const QByteArray coding = raw->rawHeader("Content-Encoding").trimmed().toLower();
    if (announced > 0 && (coding.isEmpty() || coding == "identity") && buffer.size() < announced)
        co_return failure(
            {QStringLiteral("the download ended after %1 of %2 bytes").arg(buffer.size()).arg(announced)});

    const std::optional<QByteArray> digest = hash.result();
    if (!digest)
        co_return failure({QStringLiteral("the installer could not be hashed")});
    if (const std::optional<Failed> unverified = verify(buffer, *digest, info))
        co_return failure(*unverified);
    if (!file.commit())
        co_return failure({QStringLiteral("could not write the installer: ") + file.errorString()});
    if (onProgress)
        onProgress(1);
    co_return UpdateDownloadResult{
        DownloadedUpdate(DownloadedUpdate::Key{}, std::move(dir), path, *digest), QString(), QString()};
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
