// Reading a file's bytes straight from its Base64 text: any range, as a seeking reader asks for
// it, equals the same range of the whole decoded file; text that is not well-formed opens nothing.

#include "shell/common/fileviewer/base64device.h"

#include <QtTest>

using namespace halvo;

namespace {

QByteArray sample(qsizetype size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (qsizetype i = 0; i < size; ++i)
        bytes[i] = char((i * 2654435761u) >> 11);
    return bytes;
}

} // namespace

class Base64DeviceTest : public QObject {
    Q_OBJECT

private slots:
    void ranges_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("at");
        QTest::addColumn<int>("length");
        // 100000 bytes cross the device's decoding slices (whole groups of 49152 bytes).
        QTest::newRow("all, no padding") << 99999 << 0 << 99999;
        QTest::newRow("all, one '='") << 100000 << 0 << 100000;
        QTest::newRow("all, two '='") << 100001 << 0 << 100001;
        QTest::newRow("inside one group") << 30 << 7 << 1;
        QTest::newRow("across groups") << 30 << 4 << 7;
        QTest::newRow("across a slice") << 100000 << 49150 << 10;
        QTest::newRow("the last byte, before padding") << 100001 << 100000 << 1;
        QTest::newRow("past the end") << 100000 << 99990 << 50;
        QTest::newRow("at the end") << 100000 << 100000 << 10;
        // Past 4M characters the text is checked by several threads.
        QTest::newRow("large, across the middle") << 4500000 << 2249990 << 20;
    }
    void ranges()
    {
        QFETCH(int, size);
        QFETCH(int, at);
        QFETCH(int, length);
        const QByteArray bytes = sample(size);
        auto device = Base64Device::over(QString::fromLatin1(bytes.toBase64()));
        QVERIFY(device);
        QCOMPARE(device->size(), qint64(size));
        QVERIFY(device->seek(at));
        QCOMPARE(device->read(length), bytes.mid(at, length));
        QCOMPARE(Base64Device::decodeAll(QString::fromLatin1(bytes.toBase64())), bytes);
    }

    void notWellFormed_data()
    {
        QTest::addColumn<QString>("text");
        const QString good = QString::fromLatin1(sample(3000).toBase64());
        QTest::newRow("empty") << QString();
        QTest::newRow("bad character late in the text") << QString(good).replace(3990, 1, u'$');
        // Its low byte is 'A'.
        QTest::newRow("a letter outside Latin-1") << QString(good).replace(10, 1, QChar(0x0141));
        QTest::newRow("padding inside") << QStringLiteral("QQ==QUJD");
        QTest::newRow("three '='") << QStringLiteral("Q===");
        QTest::newRow("length not whole groups") << QStringLiteral("QUJD=");
        QTest::newRow("blank at the end") << QStringLiteral("QUJ ");
        QTest::newRow("no padding") << QStringLiteral("QQ");
        // Each neighbour of the alphabet, other alphabets' characters and characters beyond
        // Latin-1, in the body of the text and in its last characters.
        const QString tailed = QString::fromLatin1(sample(3001).toBase64());
        for (const char16_t bad : {u'\0', u' ', u'*', u',', u'-', u'.', u':', u'=', u'@', u'[', u'_', u'`',
                 u'{', u'\x7f', u'\xe9', u'\x0141', u'\x8041', u'\xff21'})
            for (const qsizetype at : {qsizetype(100), tailed.size() - 4})
                QTest::addRow("U+%04X at %lld", unsigned(bad), qlonglong(at))
                    << QString(tailed).replace(at, 1, QChar(bad));
        // A large text is checked in parts, one thread each: a bad character counts in any part,
        // at its start or at its end.
        const QString large = QString::fromLatin1(sample(4500000).toBase64());
        for (const qsizetype at : {qsizetype(5), large.size() / 4, large.size() / 2 - 1, large.size() / 2,
                 large.size() * 3 / 4, large.size() - 1})
            QTest::addRow("large, bad at %lld", qlonglong(at)) << QString(large).replace(at, 1, u'$');
    }
    void notWellFormed()
    {
        QFETCH(QString, text);
        QVERIFY(!Base64Device::over(text));
        QVERIFY(!Base64Device::decodeAll(text));
    }
};

QTEST_GUILESS_MAIN(Base64DeviceTest)
#include "test_base64device.moc"
