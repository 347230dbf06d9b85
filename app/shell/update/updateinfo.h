#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <nlohmann/json_fwd.hpp>

#include <optional>

namespace halvo {

// A newer desktop build as the release service offers it: its version and notes, where its
// installer is and what that file must hash (and, when signed, its signature) to. Immutable.
struct UpdateInfo {
    Q_GADGET
    QML_VALUE_TYPE(updateInfo)
    Q_PROPERTY(QString latestVersion MEMBER latestVersion CONSTANT FINAL)
    Q_PROPERTY(QString releaseNotes MEMBER releaseNotes CONSTANT FINAL)
    Q_PROPERTY(bool mandatory MEMBER mandatory CONSTANT FINAL)

public:
    QString latestVersion;
    QString releaseNotes;
    QString url;
    QString filename;
    bool mandatory = false;
    // SHA-256 of the installer in hexadecimal; empty when the answer gave none.
    QString sha256;
    // Base64 signature of the installer's bytes; empty when the answer gave none.
    QString signature;

    bool operator==(const UpdateInfo &) const = default;
};

// The release answer's "data" read: the update, or why it cannot be read.
struct UpdateInfoRead {
    std::optional<UpdateInfo> info;
    QString failure;
};

// Reads the release answer's "data" (null when it had none): "latest_version", "release_notes"
// and "platform_file" with its "url" and "filename" are required texts; mandatory when
// "mandatory" or "force_update" is exactly true; "sha256" and "signature" are read when texts.
UpdateInfoRead readUpdateInfo(const nlohmann::ordered_json *data);

} // namespace halvo
