#pragma once

// Downloading, verifying and starting an installer.
//
//     auto downloading = downloadUpdateWithProgress(info, [self](double p) { ... }, scope);
//     const UpdateDownloadResult result = co_await std::move(downloading);
//     if (result.file) installUpdate(*result.file);   // starts it and ends the application

#include "shell/update/updateinfo.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QObject;
class QTemporaryDir;

namespace halvo {

// An installer that passed its check, in a private directory of its own. Only a download makes
// one; the directory goes with the last copy unless the installer was started.
class DownloadedUpdate {
public:
    struct Key;
    DownloadedUpdate(const Key &, std::shared_ptr<QTemporaryDir> dir, QString path, QByteArray sha256);

    QString path() const { return m_path; }
    // The raw SHA-256 the file had when it was checked.
    QByteArray sha256() const { return m_sha256; }
    // Leaves the directory in place (the started installer still reads its file).
    void keep() const;

private:
    std::shared_ptr<QTemporaryDir> m_dir;
    QString m_path;
    QByteArray m_sha256;
};

struct UpdateDownloadResult {
    std::optional<DownloadedUpdate> file;
    // Why it failed, for the console.
    QString failure;
    // The user's line under "Download failed.": unverifiedInstallerText() for an installer that
    // failed its check, empty otherwise.
    QString userReason;
};

// The setting that holds the release signing key: base64 of an Ed25519 public key (DER).
inline constexpr const char *kUpdateSigningKeySetting = "UPDATE_SIGNING_PUBLIC_KEY";
// The user's line for an installer that failed its check.
QString unverifiedInstallerText();

// Whether `url` may serve an installer: HTTPS, or HTTP on this machine's loopback.
bool isAllowedInstallerUrl(const QString &url);
// Whether `signature` (base64) is a valid Ed25519 signature of `data` by `publicKey` (base64 DER).
bool verifyInstallerSignature(const QByteArray &data, const QString &signature, const QString &publicKey);

// Downloads the installer into a fresh private directory with its own HTTP client (redirects
// followed, no session headers), reporting progress from 0 to 1 against the content length (no
// length: nothing until the end). The bytes are hashed and written to a temporary file as they
// arrive; they must hash to the offer's SHA-256 and, when the signing key is set, carry a valid
// signature, and only then does the file take the installer's name. Never throws; a
// failure prints "❌ Failed to download update: " and the reason. The download is cancelled
// when `scope` (if given) is destroyed.
QCoro::Task<UpdateDownloadResult> downloadUpdateWithProgress(
    UpdateInfo info, std::function<void(double)> onProgress, QObject *scope = nullptr);

enum class InstallOutcome {
    Started, // the application ends with exit code 0
    Changed, // the file is no longer the one that was checked; nothing was started
    NotStarted, // the installer could not be started
};

// Hashes the file again and starts it ("open" on macOS; the file itself elsewhere, without a
// shell), then ends the application with exit code 0. When the file changed or cannot be
// started, prints "❌ Failed to launch installer: " and the reason.
InstallOutcome installUpdate(const DownloadedUpdate &update);

} // namespace halvo
