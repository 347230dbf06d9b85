/*
 * Replaces the current plugin registry with one whose "halvo/geolocation" channel is answered from
 * public fields. A test fills those fields, runs the code that calls the channel, then reads back
 * the recorded method names. The fields are read at the moment of a call, so they can still be
 * changed after construction. The replacement lasts from the constructor to the destructor.
 */
#pragma once

// The geolocation channel answered by the test: each "getCurrentPosition" takes the next scripted
// answer (a position map, or a failure message), the last one repeating; the other methods answer
// what the test set. Installs a registry of its own while alive.

#include "platform/pluginregistry.h"

#include <QList>
#include <QVariant>

namespace halvo::test {

class FakeGeolocation {
public:
    // When ok is true the position is sent and message is ignored; when false, the reverse.
    struct Answer {
        bool ok = false;
        QVariantMap position;
        QString message;
    };
    static Answer at(double latitude, double longitude, double accuracy = 5.0)
    {
        return {true,
            {{QStringLiteral("latitude"), latitude}, {QStringLiteral("longitude"), longitude},
                {QStringLiteral("accuracy"), accuracy}},
            {}};
    }
    static Answer failing(const QString &message) { return {false, {}, message}; }

    FakeGeolocation()
    {
        // Saved before the switch, since the destructor needs the registry that was current until
        // now.
        m_previous = PluginRegistry::current();
        PluginRegistry::setCurrent(&m_registry);
        // The handler captures this and reads the fields through it, which is why the class cannot
        // be copied.
        m_registry.channel(QStringLiteral("halvo/geolocation"))
            ->setHandler([this](QString method, QVariantMap) -> QCoro::Task<ChannelReply> {
                calls << method;
                if (method == u"getCurrentPosition") {
                    // With answers A and B, three calls get A, B, B: the first is taken while more
                    // than one is left. An empty list fails with "no answer".
                    const Answer a = answers.isEmpty()
                        ? failing(QStringLiteral("no answer"))
                        : (answers.size() > 1 ? answers.takeFirst() : answers.first());
                    co_return a.ok ? ChannelReply::success(a.position)
                                   : ChannelReply::failure(QStringLiteral("ERROR"), a.message);
                }
                if (method == u"isLocationServiceEnabled")
                    co_return ChannelReply::success(serviceEnabled);
                if (method == u"checkPermission")
                    co_return ChannelReply::success(permission);
                // Granting here does not alter permission, so a later "checkPermission" still
                // gives the old value unless the test changes it.
                if (method == u"requestPermission")
                    co_return ChannelReply::success(requestAnswer);
                co_return ChannelReply::notImplemented(QStringLiteral("halvo/geolocation"), method);
            });
    }
    // Instances that overlap must be destroyed in reverse order of creation, or an outdated
    // registry becomes current.
    ~FakeGeolocation() { PluginRegistry::setCurrent(m_previous); }
    FakeGeolocation(const FakeGeolocation &) = delete;
    FakeGeolocation &operator=(const FakeGeolocation &) = delete;

    int positionCalls() const { return int(calls.count(QStringLiteral("getCurrentPosition"))); }

    QList<Answer> answers;
    bool serviceEnabled = true;
    QString permission = QStringLiteral("whileInUse");
    QString requestAnswer = QStringLiteral("whileInUse");
    QStringList calls;

private:
    PluginRegistry m_registry;
    PluginRegistry *m_previous = nullptr;
};

} // namespace halvo::test
