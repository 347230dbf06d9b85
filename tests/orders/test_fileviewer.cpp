// The file viewer's state against the loopback backend and a scripted file selector: the save
// name, what the content shows by MIME type and bytes, the load's failures, and the save (the
// dialog's arguments, a cancel, a path that cannot be written, the exact bytes).

#include "platform/pluginregistry.h"
#include "shell/common/fileviewer/fileviewerstate.h"

#include "awaittask.h"
#include "fakebackend.h"
#include "loopbacksession.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using namespace halvo;
using Json = nlohmann::ordered_json;

namespace {

// Endpoint configuration for the loopback session. The service path "/file/v1", the endpoint
// "/base64" and the file id "f_1" together make kPath, so changing one of them means changing the
// other.
Json endpoints()
{
    return {{"endpoints",
        {{"file", {{"serviceEndpoint", "/file/v1"}, {"endpoints", {{"getBase64", "/base64"}}}}}}}};
}

// The tests that load a file script their answer on this route, and the states they load carry the
// id "f_1". With another id the request would miss the scripted route.
const QString kPath = QStringLiteral("/file/v1/base64/f_1");

// The content checks rest on the measures of these demo files: cbc-report.pdf has one page of 595
// by 842, and cbc-smear.png is 480 by 360.
QByteArray demoFile(const char *name)
{
    return test::readFixture(QStringLiteral("demo/files/") + QLatin1String(name));
}

// Wraps the bytes as a successful answer with the content in Base64. Empty bytes give an empty
// "base64" string, which is the "blank" case of loadFailures().
Json fileAnswer(const std::string &mimeType, const QByteArray &bytes)
{
    return {{"success", true}, {"message", "File fetched"},
        {"data", {{"mimeType", mimeType}, {"base64", bytes.toBase64().toStdString()}}}};
}

} // namespace

// Each test scripts kPath, loads a FileViewerState and reads its content, texts and signals. The
// save dialog is replaced by a channel handler that records what it was asked and returns
// m_dialogAnswer, so a test sets the answer first and then runs the download.
class FileViewerTest : public QObject {
    Q_OBJECT

    test::LoopbackSession m_session{endpoints()};
    // Installed by address in initTestCase() and taken out in cleanupTestCase(), so the current
    // registry never points at a destroyed member.
    PluginRegistry m_registry;
    // Arguments of the latest dialog call, with the method name added under "method".
    QVariantMap m_dialogArguments;
    // What the dialog returns: an empty list stands for a cancel, a list with one path for a
    // choice. init() does not reset it, so a test that opens the dialog sets it beforehand.
    QVariant m_dialogAnswer;
    int m_dialogs = 0;

    test::FakeBackend &server() { return m_session.server(); }

    // Sets the id and name, then waits for the load to end. A failed load also comes back as a
    // state, which content() needs for its failure rows. Signals sent during the load are over by
    // then, so tests that watch them build the state themselves.
    std::unique_ptr<FileViewerState> loaded(const QString &name = QStringLiteral("report.PDF"))
    {
        auto state = std::make_unique<FileViewerState>();
        state->setFileId(QStringLiteral("f_1"));
        state->setFileName(name);
        test::await(state->loadFileData());
        return state;
    }

private slots:
    void initTestCase()
    {
        // The handler counts the call and copies its arguments before answering, so a test can
        // check them as soon as runDownload() has finished.
        m_registry.channel(QStringLiteral("halvo/file_selector"))
            ->setHandler([this](QString method, QVariantMap arguments) -> QCoro::Task<ChannelReply> {
                ++m_dialogs;
                m_dialogArguments = arguments;
                // The method name goes into the same map, so that save() can check "getSavePath"
                // along with the other arguments.
                m_dialogArguments.insert(QStringLiteral("method"), method);
                co_return ChannelReply::success(m_dialogAnswer);
            });
        PluginRegistry::setCurrent(&m_registry);
    }

    void cleanupTestCase() { PluginRegistry::setCurrent(nullptr); }

    // QtTest runs this before each data row as well as before each plain test. The dialog count
    // has to start at zero, because save() expects exactly one call after its first download and
    // loadFailures() expects none.
    void init()
    {
        m_session.newCase();
        m_session.signIn();
        m_dialogs = 0;
        m_dialogArguments.clear();
    }

    void ensureExtension_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("mimeType");
        QTest::addColumn<QString>("saved");
        QTest::newRow("pdf replaces its own") << "report.PDF"
                                              << "application/pdf"
                                              << "report.pdf";
        // The jpeg type gives ".jpg", not ".jpeg".
        QTest::newRow("jpeg gives jpg") << "scan"
                                        << "image/jpeg"
                                        << "scan.jpg";
        // Only the part after the last dot is replaced: "a.b.c" is cut to "a.b" and becomes
        // "a.b.pdf".
        QTest::newRow("last dot only") << "a.b.c"
                                       << "application/pdf"
                                       << "a.b.pdf";
        // A dot at the very start does not begin an extension, so ".png" is appended instead of
        // replacing "hidden".
        QTest::newRow("leading dot kept") << ".hidden"
                                          << "image/png"
                                          << ".hidden.png";
        QTest::newRow("gif") << "x.png"
                             << "image/gif"
                             << "x.gif";
        // A type outside the known ones returns the name unchanged, even where the name already
        // has an extension.
        QTest::newRow("webp has no rule") << "photo.webp"
                                          << "image/webp"
                                          << "photo.webp";
        // The type is compared with its case, so "application/PDF" matches no rule and the capital
        // extension stays.
        QTest::newRow("case differs") << "report.PDF"
                                      << "application/PDF"
                                      << "report.PDF";
        QTest::newRow("no type") << "notes.txt"
                                 << ""
                                 << "notes.txt";
    }
    void ensureExtension()
    {
        QFETCH(QString, name);
        QFETCH(QString, mimeType);
        QFETCH(QString, saved);
        QCOMPARE(FileViewerState::ensureExtension(name, mimeType), saved);
    }

    // A row fills either bytes, which content() encodes, or base64, which goes into the answer as
    // it stands so that broken encodings can be tried.
    void content_data()
    {
        QTest::addColumn<QString>("mimeType");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QByteArray>("base64"); // in place of the bytes' own when not empty
        QTest::addColumn<int>("content");
        QTest::addColumn<QString>("error");
        const QByteArray pdf = demoFile("cbc-report.pdf");
        const QByteArray png = demoFile("cbc-smear.png");
        QTest::newRow("pdf") << "application/pdf" << pdf << QByteArray() << int(FileViewerState::Pdf) << "";
        QTest::newRow("png") << "image/png" << png << QByteArray() << int(FileViewerState::Picture) << "";
        // PNG bytes under a webp type still give a picture, so the declared image type need not
        // match the format of the bytes.
        QTest::newRow("webp type, picture shown")
            << "image/webp" << png << QByteArray() << int(FileViewerState::Picture) << "";
        // The bytes are a good PDF, yet the capitals in the type make it unsupported. Unsupported
        // is not a failure: the error text stays empty.
        QTest::newRow("PDF in capitals")
            << "application/PDF" << pdf << QByteArray() << int(FileViewerState::Unsupported) << "";
        QTest::newRow("text") << "text/plain" << QByteArray("hello") << QByteArray()
                              << int(FileViewerState::Unsupported) << "";
        // Here the Base64 is sound and the picture decoder fails, so the text is the picture's
        // own. The encoding errors further down start with "Error: Invalid Base64 data" instead.
        QTest::newRow("not a picture") << "image/png" << QByteArray("not a png") << QByteArray()
                                       << int(FileViewerState::Failed) << "Failed to load image";
        QTest::newRow("not a pdf") << "application/pdf" << QByteArray("not a pdf") << QByteArray()
                                   << int(FileViewerState::Failed) << "Failed to load PDF document";
        // Four illegal characters go in after the first 40, so the total length is still a
        // multiple of four and the length rule cannot be what refuses it. A decoder that skips
        // unknown characters would return a file here instead of an error.
        QTest::newRow("bad character, never a shorter file")
            << "application/pdf" << QByteArray()
            << (pdf.toBase64().left(40) + "$$$$" + pdf.toBase64().mid(40)) << int(FileViewerState::Failed)
            << "Error: Invalid Base64 data: illegal character";
        // Five characters, all of them legal, but the length is not a multiple of four.
        QTest::newRow("bad length") << "application/pdf" << QByteArray() << QByteArray("QUJD=")
                                    << int(FileViewerState::Failed)
                                    << "Error: Invalid Base64 data: illegal length";
        // Eight characters pass the length rule, but the first group of four ends in padding and
        // another group follows it.
        QTest::newRow("padding inside")
            << "application/pdf" << QByteArray() << QByteArray("QQ==QUJD") << int(FileViewerState::Failed)
            << "Error: Invalid Base64 data: illegal padding";
        // This is also five characters long, yet the blank is reported and not the length, so an
        // illegal character takes precedence.
        QTest::newRow("blank at the end")
            << "application/pdf" << QByteArray() << QByteArray("QUJD ") << int(FileViewerState::Failed)
            << "Error: Invalid Base64 data: illegal character";
    }
    void content()
    {
        QFETCH(QString, mimeType);
        QFETCH(QByteArray, bytes);
        QFETCH(QByteArray, base64);
        QFETCH(int, content);
        QFETCH(QString, error);
        // The answer is written out here instead of through fileAnswer(), because that helper
        // would encode the base64 column a second time. An empty column means the row's bytes are
        // encoded.
        server()
            .on("GET", kPath)
            .reply(200,
                Json{{"success", true}, {"message", "File fetched"},
                    {"data",
                        {{"mimeType", mimeType.toStdString()},
                            {"base64", (base64.isEmpty() ? bytes.toBase64() : base64).toStdString()}}}});
        auto state = loaded();
        QVERIFY(!state->loading());
        QCOMPARE(int(state->content()), content);
        QCOMPARE(state->errorText(), error);
        // The height follows from the width asked for: 300 * 842 / 595 is about 424.5, which
        // becomes 425.
        if (content == FileViewerState::Pdf) {
            QCOMPARE(state->pageCount(), 1);
            QCOMPARE(state->pageSize(0), QSizeF(595, 842));
            const QImage page = state->renderPage(0, 300);
            QCOMPARE(page.size(), QSize(300, 425));
            // A point at the middle of the 300 by 425 image. A page that came out solid black
            // there fails.
            QVERIFY(page.pixelColor(150, 212) != QColor(Qt::black));
        }
        // The webp row uses the same PNG, so one size serves both picture rows.
        if (content == FileViewerState::Picture)
            QCOMPARE(state->imageSize(), QSizeF(480, 360));
    }

    // A picture given a ".pdf" name is not titled so; a name without an extension stays as given.
    void titleFollowsTheLoadedType()
    {
        server().on("GET", kPath).reply(200, fileAnswer("image/png", demoFile("cbc-smear.png")));
        // Built by hand, since loaded() would finish the load before the title could be read and
        // the spy attached.
        auto state = std::make_unique<FileViewerState>();
        state->setFileId(QStringLiteral("f_1"));
        state->setFileName(QStringLiteral("Smear_2025-03-02.pdf"));
        // Until a type is known the title is the name as given, wrong extension included.
        QCOMPARE(state->title(), QStringLiteral("Smear_2025-03-02.pdf"));
        QSignalSpy changed(state.get(), &FileViewerState::changed);
        test::await(state->loadFileData());
        QCOMPARE(int(state->content()), int(FileViewerState::Picture));
        // Once the type is known the title's extension follows it, from ".pdf" to ".png".
        QCOMPARE(state->title(), QStringLiteral("Smear_2025-03-02.png"));
        QVERIFY(!changed.isEmpty());
        // A name without an extension is shown as given.
        state->setFileName(QStringLiteral("Invoice - SET-1"));
        // The picture is still loaded, yet no ".png" is added. The save name differs here:
        // saveName() expects the same name to gain an extension.
        QCOMPARE(state->title(), QStringLiteral("Invoice - SET-1"));
    }

    // The column "how" picks the scripted answer in loadFailures(). "message" is the notice sent
    // through messageShown, empty when none is expected, and "card" is the lasting error text.
    void loadFailures_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("card");
        // Without a file the card shows the decoding error; a 404 tells the file is missing.
        QTest::newRow("500") << "500"
                             << "Failed to load file: Error fetching data"
                             << "Error: Invalid file data";
        // The server's own words from a 404 reach the card, while the notice keeps its general
        // text.
        QTest::newRow("not found") << "404"
                                   << "Failed to load file: Error fetching data"
                                   << "Error: No such report";
        // An HTML body carries no message to quote, so the card falls back to "File not found".
        QTest::newRow("not found, without words") << "404 bare"
                                                  << "Failed to load file: Error fetching data"
                                                  << "Error: File not found";
        QTest::newRow("not JSON") << "text"
                                  << "Failed to load file: Error fetching data"
                                  << "Error: Invalid file data";
        QTest::newRow("refused") << "drop"
                                 << "Failed to load file: Error fetching data"
                                 << "Error: Invalid file data";
        // The call itself succeeds with status 200 and the refusal is in the body. The server's
        // words now go to the notice, and the card shows the general text, the reverse of the 404
        // row.
        QTest::newRow("success false") << "refusal"
                                       << "Failed to load file: File not found"
                                       << "Error: Invalid file data";
        QTest::newRow("success without a record") << "empty"
                                                  << "An error occurred while loading the file."
                                                  << "Error: Invalid file data";
        // A record does arrive, but with empty content: the card shows the error and no notice is
        // sent.
        QTest::newRow("empty base64") << "blank"
                                      << ""
                                      << "Error: Invalid file data";
    }
    void loadFailures()
    {
        QFETCH(QString, how);
        QFETCH(QString, message);
        QFETCH(QString, card);
        // The reference matters: the branches below script the route registered at the server, and
        // a copy would leave that one without an answer.
        auto &route = server().on("GET", kPath);
        if (how == "500")
            route.reply(500, Json{{"success", false}, {"message", "boom"}});
        else if (how == "404")
            route.reply(404, Json{{"success", false}, {"message", "No such report"}});
        else if (how == "404 bare")
            route.replyHtml(404, "<html><body>Not Found</body></html>");
        else if (how == "text")
            route.replyText(200, "<html>oops</html>");
        else if (how == "drop")
            route.drop();
        else if (how == "refusal")
            route.reply(200, Json{{"success", false}, {"message", "File not found"}, {"data", nullptr}});
        else if (how == "empty")
            route.reply(200, Json{{"success", true}, {"message", "OK"}, {"data", nullptr}});
        else
            route.reply(200, fileAnswer("application/pdf", QByteArray()));
        auto state = std::make_unique<FileViewerState>();
        state->setFileId(QStringLiteral("f_1"));
        // The spy is attached before the load, because the notice is sent while the load runs.
        QSignalSpy notified(state.get(), &FileViewerState::messageShown);
        test::await(state->loadFileData());
        QVERIFY(!state->loading());
        QCOMPARE(int(state->content()), int(FileViewerState::Failed));
        QCOMPARE(state->errorText(), card);
        // Exactly one notice, or none in the blank row; a repeated one fails too.
        QCOMPARE(notified.size(), message.isEmpty() ? 0 : 1);
        if (!message.isEmpty()) {
            QCOMPARE(notified.first().at(0).toString(), message);
            // The second argument of messageShown tells success from failure.
            QCOMPARE(notified.first().at(1).toBool(), false);
        }
        // Nothing loaded: nothing to save, and no dialog opens.
        notified.clear();
        // The blank row is left out because its answer did carry a record, unlike the other rows.
        if (how != "blank") {
            test::await(state->runDownload());
            QCOMPARE(notified.first().at(0).toString(), QStringLiteral("No file to download"));
            QCOMPARE(m_dialogs, 0);
        }
    }

    // Three downloads run on one loaded state: cancelled, failed, then saved. This also checks
    // that the first two leave the state able to save.
    void save()
    {
        const QByteArray pdf = demoFile("cbc-report.pdf");
        server().on("GET", kPath).reply(200, fileAnswer("application/pdf", pdf));
        auto state = loaded(QStringLiteral("CBC_Report.PDF"));
        QSignalSpy notified(state.get(), &FileViewerState::messageShown);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("saved.pdf"));

        // Cancelled: nothing written, nothing said.
        m_dialogAnswer = QStringList();
        // The empty answer makes this a cancel, but the dialog has opened, so its arguments can be
        // checked below.
        test::await(state->runDownload());
        QCOMPARE(m_dialogs, 1);
        QCOMPARE(m_dialogArguments.value("method").toString(), QStringLiteral("getSavePath"));
        // The suggested name goes through the type's extension rule: ".PDF" becomes ".pdf".
        QCOMPARE(m_dialogArguments.value("suggestedName").toString(), QStringLiteral("CBC_Report.pdf"));
        QCOMPARE(m_dialogArguments.value("label").toString(), QStringLiteral("PDF or Images"));
        QCOMPARE(m_dialogArguments.value("allowedExtensions").toStringList(),
            (QStringList{"pdf", "png", "jpg", "jpeg", "gif"}));
        QVERIFY(!QFile::exists(path));
        QCOMPARE(notified.size(), 0);
        QVERIFY(!state->downloading());

        // A folder that does not exist.
        m_dialogAnswer = QStringList{dir.filePath(QStringLiteral("missing/saved.pdf"))};
        // The folder "missing" is not created, so the file cannot be opened for writing.
        test::await(state->runDownload());
        QCOMPARE(notified.size(), 1);
        // Only the start of the text is fixed. The full text is printed when the check fails.
        QVERIFY2(notified.last().at(0).toString().startsWith(QStringLiteral("Failed to download file: ")),
            qPrintable(notified.last().at(0).toString()));
        QCOMPARE(notified.last().at(1).toBool(), false);

        // Saved: exactly the decoded bytes, over what was there; the content stays.
        QFile old(path);
        // The target already holds 5000 bytes of "x". A save that did not cut the old file would
        // leave some of them behind a shorter PDF, and the comparison below would find them.
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write(QByteArray(5000, 'x'));
        // Closing writes out the old content before the download opens the same path.
        old.close();
        m_dialogAnswer = QStringList{path};
        test::await(state->runDownload());
        // The failure notice is still in the spy, so the success is read with last().
        QCOMPARE(notified.last().at(0).toString(), QStringLiteral("File downloaded successfully"));
        QCOMPARE(notified.last().at(1).toBool(), true);
        QFile saved(path);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QCOMPARE(saved.readAll(), pdf);
        QCOMPARE(int(state->content()), int(FileViewerState::Pdf));
        QVERIFY(!state->downloading());
    }

    // The name the save dialog suggests carries the extension of the file's type.
    void saveName_data()
    {
        QTest::addColumn<QString>("mimeType");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("suggested");
        QTest::newRow("no extension, jpeg") << "image/jpeg"
                                            << "scan"
                                            << "scan.jpg";
        QTest::newRow("no extension, pdf") << "application/pdf"
                                           << "Invoice - SET-1"
                                           << "Invoice - SET-1.pdf";
        QTest::newRow("another extension") << "image/png"
                                           << "smear.jpeg"
                                           << "smear.png";
        // A file the viewer cannot show can still be saved, under the name it came with.
        QTest::newRow("unsupported keeps the name") << "text/csv"
                                                    << "export.data"
                                                    << "export.data";
    }
    void saveName()
    {
        QFETCH(QString, mimeType);
        QFETCH(QString, name);
        QFETCH(QString, suggested);
        // These bytes are neither a picture nor a PDF, so the first three rows fail to display.
        // The dialog opens all the same, which shows that the suggested name depends on the type
        // alone and that a file with bad content can be saved.
        server().on("GET", kPath).reply(200, fileAnswer(mimeType.toStdString(), "a,b\n1,2\n"));
        auto state = loaded(name);
        // The cancel ends the download after the dialog call, which is all this test needs.
        m_dialogAnswer = QStringList();
        test::await(state->runDownload());
        QCOMPARE(m_dialogArguments.value("suggestedName").toString(), suggested);
    }
};

// The Q_OBJECT class is defined in this .cpp, so its generated .moc has to be included after the
// class.
QTEST_MAIN(FileViewerTest)
#include "test_fileviewer.moc"
