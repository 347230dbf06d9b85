#pragma once

#include <QCoro/QCoroTask>
#include <QHash>
#include <QString>

#include <memory>
#include <optional>
#include <stdexcept>

namespace halvo {

// A failure of the credential store itself (locked, unavailable, denied); never carries a value.
class SecureStoreError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A store of secret text entries by key.
class SecureStore {
public:
    virtual ~SecureStore() = default;
    // Absent when there is no such entry; throws SecureStoreError when the store fails.
    virtual QCoro::Task<std::optional<QString>> read(QString key) = 0;
    virtual QCoro::Task<> write(QString key, QString value) = 0;
    // Removing an absent entry is not a failure.
    virtual QCoro::Task<> remove(QString key) = 0;
};

// The platform's credential store (Secret Service, Keychain) through QtKeychain; entries live
// under one service name, with no insecure fallback.
class KeychainSecureStore final : public SecureStore {
public:
    explicit KeychainSecureStore(QString service);
    QCoro::Task<std::optional<QString>> read(QString key) override;
    QCoro::Task<> write(QString key, QString value) override;
    QCoro::Task<> remove(QString key) override;

private:
    QString m_service;
};

// Entries kept in memory for the life of the object; for tests and tools.
class MemorySecureStore final : public SecureStore {
public:
    QCoro::Task<std::optional<QString>> read(QString key) override;
    QCoro::Task<> write(QString key, QString value) override;
    QCoro::Task<> remove(QString key) override;

    const QHash<QString, QString> &entries() const { return m_entries; }

private:
    QHash<QString, QString> m_entries;
};

} // namespace halvo
