#pragma once

#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <QCoro/QCoroTask>

#include <functional>

namespace halvo {

// The answer of one platform call: a value, or an error code with a readable message.
struct ChannelReply {
    bool ok = false;
    QVariant value;
    QString errorCode;
    QString errorMessage;

    static ChannelReply success(QVariant value = {});
    static ChannelReply failure(QString code, QString message);
    // The answer of a plugin that this platform does not provide.
    static ChannelReply notImplemented(const QString &channel, const QString &method);
};

// A named channel between the application module and one native plugin. Arguments and
// results are copied across, so neither side holds the other's data.
class PlatformChannel : public QObject {
    Q_OBJECT
public:
    using Handler = std::function<QCoro::Task<ChannelReply>(QString method, QVariantMap arguments)>;

    explicit PlatformChannel(QString name, QObject *parent = nullptr);

    QString name() const { return m_name; }
    bool hasHandler() const { return static_cast<bool>(m_handler); }
    void setHandler(Handler handler);

    // Calls the plugin; a channel without a handler answers with a "no handler" error.
    QCoro::Task<ChannelReply> invoke(QString method, QVariantMap arguments = {});

private:
    QString m_name;
    Handler m_handler;
};

} // namespace halvo
