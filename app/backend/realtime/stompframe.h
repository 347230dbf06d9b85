#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

#include <optional>

namespace halvo {

// Header lines in the order they stand in the frame; a repeated header keeps every entry and
// the first one counts.
using StompHeaders = QList<QPair<QString, QString>>;

// One STOMP 1.2 frame. Header names and values are escaped on the wire except in CONNECT and
// CONNECTED frames.
class StompFrame {
public:
    StompFrame() = default;
    StompFrame(QString command, StompHeaders headers = {}, QByteArray body = {});

    const QString &command() const { return m_command; }
    const StompHeaders &headers() const { return m_headers; }
    const QByteArray &body() const { return m_body; }

    // The first value of a header, absent when the frame has none.
    std::optional<QString> header(QStringView name) const;
    QString headerValue(QStringView name) const { return header(name).value_or(QString()); }

    // The frame on the wire, NUL-terminated. A non-empty body gets its content-length. CONNECT
    // and CONNECTED headers cannot be escaped, so line breaks in them (and colons in their
    // names) are dropped. Headers whose name is empty on the wire are left out.
    QByteArray encode() const;

    // The command and headers for a log line: secrets masked, the body only by its size.
    QString toLogString() const;

    bool operator==(const StompFrame &other) const = default;

    // What one WebSocket message held: its frames, in order, and the first reason it could not be
    // read further (empty when all of it was read). End-of-line bytes between frames are
    // heart-beats.
    struct Decoded {
        QList<StompFrame> frames;
        int heartbeats = 0;
        QString error;
    };
    static Decoded decode(const QByteArray &data);

private:
    QString m_command;
    StompHeaders m_headers;
    QByteArray m_body;
};

} // namespace halvo
