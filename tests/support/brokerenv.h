#pragma once

#include <QString>
#include <QUrl>

#include <optional>

namespace halvo::test {

// The private broker that the broker fixture started (tests/support/broker.sh).
struct BrokerEnv {
    QString dir;
    QUrl url;
    QString login;
    QString passcode;

    // Runs broker.sh with a command ("stop_app", "start_app") on this broker; true on success.
    bool run(const QString &command) const;
};

// Reads $HALVO_BROKER_DIR/broker.env; absent (with the reason) when no broker runs.
std::optional<BrokerEnv> readBrokerEnv(QString *why = nullptr);

} // namespace halvo::test
