/*
 * Checks the STOMP frame codec on plain bytes, with no socket involved. Encoding rows lead from a
 * frame to its exact wire bytes, and decoding rows from wire bytes to frames and a heart-beat
 * count. Failure rows fix how many frames survive in front of an unreadable one, and the round
 * trip feeds the encoder's output to the decoder. Qt Test runs each _data function before the test
 * of the same name, and the column names there must match those fetched.
 */
#include "backend/realtime/stompframe.h"
#include "secretscan.h"

#include <QTest>

using halvo::StompFrame;
using halvo::StompHeaders;

namespace {
// The bytes of a literal, NULs included, without the terminating one.
template <std::size_t N> QByteArray raw(const char (&text)[N])
{
    // N counts the NUL the compiler adds, so N - 1 keeps just the written bytes: raw("a\0b") has
    // three. QByteArray("a\0b") would stop at the first NUL and hold one.
    return QByteArray(text, N - 1);
}
} // namespace

class TestStompFrame : public QObject {
    Q_OBJECT
private slots:
    void encode_data();
    void encode();
    void decode_data();
    void decode();
    void decodeFailures_data();
    void decodeFailures();
    void roundTrip();
    void logStringMasksSecrets();
};

void TestStompFrame::encode_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<StompHeaders>("headers");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QByteArray>("wire");

    QTest::newRow("subscribe") << "SUBSCRIBE"
                               << StompHeaders{{"id", "sub-0"}, {"destination", "/topic/user_7"}}
                               << QByteArray() << raw("SUBSCRIBE\nid:sub-0\ndestination:/topic/user_7\n\n\0");
    // Names and values are both escaped: a colon becomes \c, a line feed \n, a carriage return \r
    // and a backslash is doubled. The name a:b thus goes out as a\cb.
    QTest::newRow("escaped headers") << "SEND" << StompHeaders{{"a:b", "line\nbreak\\back\rcr:colon"}}
                                     << QByteArray()
                                     << raw("SEND\na\\cb:line\\nbreak\\\\back\\rcr\\ccolon\n\n\0");
    // The length counts bytes, NUL included: 2 + 1 + 5 = 8. The rows with an empty body show that
    // no length is added there.
    QTest::newRow("body gets its length")
        << "SEND" << StompHeaders{{"destination", "/topic/x"}} << raw("hi\0there")
        << raw("SEND\ndestination:/topic/x\ncontent-length:8\n\nhi\0there\0");
    // The caller's 99 gives way to the real size 3, since a wrong length would make the receiver
    // cut the frame in the wrong place.
    QTest::newRow("given length replaced") << "SEND" << StompHeaders{{"content-length", "99"}}
                                           << QByteArray("abc") << raw("SEND\ncontent-length:3\n\nabc\0");
    // CONNECT has no escapes, so characters that would break the header line are removed: CR and
    // LF everywhere, and the colon in names only. "x\ny:z" becomes xyz, while "Bearer a:b" keeps
    // its colon.
    QTest::newRow("connect is not escaped")
        << "CONNECT" << StompHeaders{{"Authorization", "Bearer a:b"}, {"x\ny:z", "v\r\nw"}} << QByteArray()
        << raw("CONNECT\nAuthorization:Bearer a:b\nxyz:vw\n\n\0");
    // Names are judged after the removal. "\r" ends up empty and is left out like "", and
    // "content\r-length" turns into content-length, which a caller may not set either.
    QTest::newRow("nameless headers left out")
        << "CONNECT" << StompHeaders{{"\r", "x"}, {"", "y"}, {"host", "/"}, {"content\r-length", "3"}}
        << QByteArray() << raw("CONNECT\nhost:/\n\n\0");
    // Only an empty name drops a header. An empty value is legal and goes out as "a:".
    QTest::newRow("nameless escaped header left out")
        << "SEND" << StompHeaders{{"", "y"}, {"a", ""}} << QByteArray() << raw("SEND\na:\n\n\0");
}

void TestStompFrame::encode()
{
    QFETCH(QString, command);
    QFETCH(StompHeaders, headers);
    QFETCH(QByteArray, body);
    QFETCH(QByteArray, wire);
    QCOMPARE(StompFrame(command, headers, body).encode(), wire);
}

void TestStompFrame::decode_data()
{
    QTest::addColumn<QByteArray>("wire");
    QTest::addColumn<int>("heartbeats");
    QTest::addColumn<QList<StompFrame>>("frames");

    // The line end after the NUL lies outside the frame, so it counts as one heart-beat.
    QTest::newRow("message with trailing end-of-line")
        << raw("MESSAGE\nsubscription:sub-0\ndestination:/topic/x\n\n{\"a\":1}\0\n") << 1
        << QList<StompFrame>{
               StompFrame("MESSAGE", {{"subscription", "sub-0"}, {"destination", "/topic/x"}}, "{\"a\":1}")};
    QTest::newRow("escapes") << raw("MESSAGE\nk\\c1:a\\nb\\\\c\\rd\\ce\n\n\0") << 0
                             << QList<StompFrame>{StompFrame("MESSAGE", {{"k:1", "a\nb\\c\rd:e"}})};
    // CONNECTED is exempt from escaping like CONNECT, so \c stays two characters.
    QTest::newRow("connected keeps backslashes")
        << raw("CONNECTED\nserver:x\\cy\n\n\0") << 0
        << QList<StompFrame>{StompFrame("CONNECTED", {{"server", "x\\cy"}})};
    QTest::newRow("carriage returns") << raw("RECEIPT\r\nreceipt-id:r1\r\n\r\n\0") << 0
                                      << QList<StompFrame>{StompFrame("RECEIPT", {{"receipt-id", "r1"}})};
    // The length carries the body past its inner NUL: three bytes, a, NUL and b, then the
    // terminator. Without it the body would end after the a.
    QTest::newRow("content-length with NUL in body")
        << raw("MESSAGE\ncontent-length:3\n\na\0b\0") << 0
        << QList<StompFrame>{StompFrame("MESSAGE", {{"content-length", "3"}}, raw("a\0b"))};
    QTest::newRow("repeated header kept in order")
        << raw("MESSAGE\nfoo:1\nfoo:2\n\n\0") << 0
        << QList<StompFrame>{StompFrame("MESSAGE", {{"foo", "1"}, {"foo", "2"}})};
    // Only the first colon separates name from value.
    QTest::newRow("value with colons")
        << raw("ERROR\nmessage:a:b\n\nboom\0") << 0
        << QList<StompFrame>{StompFrame("ERROR", {{"message", "a:b"}}, "boom")};
    QTest::newRow("heart-beat") << QByteArray("\n") << 1 << QList<StompFrame>{};
    // CRLF counts as one line end, so these three bytes make two heart-beats.
    QTest::newRow("heart-beat crlf") << QByteArray("\r\n\n") << 2 << QList<StompFrame>{};
    QTest::newRow("empty") << QByteArray() << 0 << QList<StompFrame>{};
    QTest::newRow("two frames") << raw("RECEIPT\nreceipt-id:1\n\n\0\nRECEIPT\nreceipt-id:2\n\n\0") << 1
                                << QList<StompFrame>{StompFrame("RECEIPT", {{"receipt-id", "1"}}),
                                       StompFrame("RECEIPT", {{"receipt-id", "2"}})};
    // Headers are decoded to text, while the body stays as raw bytes.
    QTest::newRow("utf-8") << raw("MESSAGE\nname:caf\xc3\xa9\n\n\xe2\x82\xac\0") << 0
                           << QList<StompFrame>{StompFrame(
                                  "MESSAGE", {{"name", QString::fromUtf8("caf\xc3\xa9")}}, "\xe2\x82\xac")};
}

void TestStompFrame::decode()
{
    QFETCH(QByteArray, wire);
    QFETCH(int, heartbeats);
    QFETCH(QList<StompFrame>, frames);
    const StompFrame::Decoded decoded = StompFrame::decode(wire);
    QCOMPARE(decoded.error, QString());
    QCOMPARE(decoded.heartbeats, heartbeats);
    // Compared before the loop, which indexes both lists with the same counter.
    QCOMPARE(decoded.frames.size(), frames.size());
    for (qsizetype i = 0; i < frames.size(); ++i) {
        QCOMPARE(decoded.frames[i].command(), frames[i].command());
        QCOMPARE(decoded.frames[i].headers(), frames[i].headers());
        QCOMPARE(decoded.frames[i].body(), frames[i].body());
    }
}

void TestStompFrame::decodeFailures_data()
{
    QTest::addColumn<QByteArray>("wire");
    QTest::addColumn<int>("framesBefore");

    // Built without raw() because the terminating NUL has to be absent.
    QTest::newRow("no NUL") << QByteArray("MESSAGE\nfoo:1\n\nbody") << 0;
    QTest::newRow("headers cut") << QByteArray("MESSAGE\nfoo:1") << 0;
    QTest::newRow("command only") << QByteArray("MESSAGE") << 0;
    QTest::newRow("lower-case command") << raw("message\n\n\0") << 0;
    QTest::newRow("garbage") << raw("\x01\x02\xff{json}\0") << 0;
    QTest::newRow("header without colon") << raw("MESSAGE\nfoo\n\n\0") << 0;
    QTest::newRow("empty header name") << raw("MESSAGE\n:v\n\n\0") << 0;
    QTest::newRow("undefined escape") << raw("MESSAGE\nfoo:a\\tb\n\n\0") << 0;
    // The backslash is the last character of its line, so no letter follows to complete the
    // escape.
    QTest::newRow("lone backslash") << raw("MESSAGE\nfoo:a\\\n\n\0") << 0;
    QTest::newRow("length not a number") << raw("MESSAGE\ncontent-length:x\n\n\0") << 0;
    QTest::newRow("negative length") << raw("MESSAGE\ncontent-length:-1\n\n\0") << 0;
    QTest::newRow("length beyond data") << raw("MESSAGE\ncontent-length:10\n\nab\0") << 0;
    // After one body byte the decoder finds b where the NUL must stand.
    QTest::newRow("length short of NUL") << raw("MESSAGE\ncontent-length:1\n\nab\0") << 0;
    // Twenty nines exceed even an unsigned 64-bit integer, so the conversion must report overflow
    // rather than wrap.
    QTest::newRow("huge length") << raw("MESSAGE\ncontent-length:99999999999999999999\n\n\0") << 0;
    // An error does not discard what was read before it: the RECEIPT is returned together with the
    // error.
    QTest::newRow("good then bad") << raw("RECEIPT\nreceipt-id:1\n\n\0BAD") << 1;
}

void TestStompFrame::decodeFailures()
{
    QFETCH(QByteArray, wire);
    QFETCH(int, framesBefore);
    const StompFrame::Decoded decoded = StompFrame::decode(wire);
    QVERIFY(!decoded.error.isEmpty());
    QCOMPARE(decoded.frames.size(), framesBefore);
}

void TestStompFrame::roundTrip()
{
    // Each part holds something the wire format treats specially: a colon, a backslash in a name,
    // line ends in a value and a NUL in the body.
    const StompFrame frame(
        "SEND", {{"destination", "/topic/a:b"}, {"x\\y", "multi\nline\r"}}, raw("payload\0with nul"));
    const StompFrame::Decoded decoded = StompFrame::decode(frame.encode());
    QCOMPARE(decoded.error, QString());
    QCOMPARE(decoded.frames.size(), 1);
    const StompFrame &back = decoded.frames.first();
    QCOMPARE(back.command(), frame.command());
    // Headers are looked up one by one, because the encoder adds a content-length that the
    // original frame does not have.
    QCOMPARE(back.header(u"destination"), std::optional<QString>("/topic/a:b"));
    QCOMPARE(back.header(u"x\\y"), std::optional<QString>("multi\nline\r"));
    // A missing header gives nullopt, which keeps it apart from one with an empty value.
    QCOMPARE(back.header(u"missing"), std::nullopt);
    QCOMPARE(back.body(), frame.body());
}

void TestStompFrame::logStringMasksSecrets()
{
    halvo::test::registerSecret("secret-token");
    halvo::test::registerSecret("hunter2");
    // Two headers carry secrets and two are harmless. The harmless ones must stay readable, so
    // leaving out all the headers would not pass.
    const StompFrame frame("CONNECT",
        {{"Authorization", "Bearer secret-token"}, {"login", "ann"}, {"passcode", "hunter2"},
            {"heart-beat", "5000,5000"}});
    const QString line = frame.toLogString();
    QVERIFY(!line.contains("secret-token"));
    QVERIFY(!line.contains("hunter2"));
    QVERIFY(line.contains("heart-beat:5000,5000"));
    QVERIFY(line.contains("login:ann"));
}

QTEST_GUILESS_MAIN(TestStompFrame)
#include "test_stompframe.moc"
