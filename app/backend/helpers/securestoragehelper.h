#pragma once

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QString>

#include <optional>

namespace halvo {

// Keeps one value (the device identifier) encrypted at rest in the preferences: AES-256-CTR
// over PKCS#7-padded text, a key derived from the package name and a random salt, and a fresh
// IV for every write. Stored as {"iv": Base64, "value": Base64} under "device_id".
class SecureStorageHelper {
public:
    static QCoro::Task<> writeEncrypted(QString value);
    // Absent when nothing is stored or the stored form cannot be read back with the current key.
    static QCoro::Task<std::optional<QString>> readEncrypted();
    // The value of a stored {"iv", "value"} form under the key; absent when it cannot be read.
    static std::optional<QString> decrypt(const QString &stored, const QByteArray &key);
    // 32 secure random bytes as 64 lowercase hexadecimal characters.
    static QString generateRandomSalt();

    static constexpr const char *kValueKey = "device_id";
    static constexpr const char *kSaltKey = "secure_storage_salt";

private:
    static QByteArray getKey();
    static QByteArray generateRandomIV();
};

} // namespace halvo
