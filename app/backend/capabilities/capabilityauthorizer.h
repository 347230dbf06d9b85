#pragma once

#include <QStringList>

#include <optional>

namespace halvo {

// An immutable list of the user's capability strings (as received: order and duplicates kept)
// with the check that retries an unscoped requirement qualified by the user's provider.
class CapabilityAuthorizer {
public:
    CapabilityAuthorizer() = default;
    explicit CapabilityAuthorizer(QStringList capabilities)
        : capabilities_(std::move(capabilities))
    {
    }

    // The shared authorizer without capabilities: the state before anything is loaded.
    static const CapabilityAuthorizer &empty();

    const QStringList &capabilities() const { return capabilities_; }
    bool isEmpty() const { return capabilities_.isEmpty(); }

    // The matcher on the list; then, for an unscoped requirement and a known provider,
    // the matcher on "PDR:<provider>:<requirement>".
    bool hasCapability(const QString &requirement) const;

    // The second segment of the first "PDR:" capability whose second segment is not empty.
    std::optional<QString> providerId() const;

    bool operator==(const CapabilityAuthorizer &other) const = default;

private:
    QStringList capabilities_;
};

} // namespace halvo
