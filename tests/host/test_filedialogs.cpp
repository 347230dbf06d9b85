// The host's file picker and file selector through the platform channel, with the real widget
// dialog on screen: each kind of dialog a method asks for, driven to a choice or cancelled, and
// the paths it answers.

#include "generatedpluginregistrant.h"
#include "platform/pluginregistry.h"

#include "filedialogdriver.h"
#include "testpaths.h"

#include <QPointer>
#include <QTemporaryDir>
#include <QtTest>

#include <optional>

using namespace halvo;

namespace {

// Calls the file plugins as the application would and answers the dialogs they open. callInto runs
// one call as a coroutine: it starts at once, waits while the dialog is up and stores the reply
// through a pointer, so the caller's optional must outlive the call. Channel, method and arguments
// are taken by value because the coroutine uses them after it may have been suspended. Each table
// row names a call, how its dialog should look, what is typed and which paths come back.
QCoro::Task<> callInto(
    std::optional<ChannelReply> *reply, QString channel, QString method, QVariantMap arguments)
{
    *reply = co_await PluginRegistry::call(channel, method, arguments);
}

} // namespace

class FileDialogsTest : public QObject {
    Q_OBJECT

    PluginRegistry m_registry;
    // Save dialogs start in this temporary folder, which is removed with its contents when the
    // test object goes.
    QTemporaryDir m_out;

    static QString files() { return test::fixturesDir() + QStringLiteral("/demo/files"); }

private slots:
    void initTestCase()
    {
        // Must come before the first dialog is created, since the drivers look for Qt's own
        // widgets inside it.
        test::useWidgetFileDialogs();
        RegisterGeneratedPlugins(&m_registry);
        PluginRegistry::setCurrent(&m_registry);
        QVERIFY(m_out.isValid());
    }

    // The current registry is a plain pointer to a member, so it is cleared before the test object
    // is destroyed.
    void cleanupTestCase() { PluginRegistry::setCurrent(nullptr); }

    void dialogAnswers_data()
    {
        QTest::addColumn<QString>("channel");
        QTest::addColumn<QString>("method");
        QTest::addColumn<QVariantMap>("arguments");
        QTest::addColumn<int>("acceptMode");
        QTest::addColumn<int>("fileMode");
        QTest::addColumn<QString>("filter"); // empty: not restricted
        QTest::addColumn<QString>("shownName"); // what the name field holds when it opens
        // Null and empty differ here: QString() presses Cancel, while "" accepts the name already
        // in the field.
        QTest::addColumn<QString>("typed"); // typed over it; null: Cancel
        QTest::addColumn<QStringList>("paths");

        const QString pdf = files() + QStringLiteral("/cbc-report.pdf");
        const QString png = files() + QStringLiteral("/cbc-smear.png");
        const QVariantMap onePdf{{"initialDirectory", files()}, {"allowedExtensions", QStringList{"pdf"}},
            {"allowMultiple", false}};
        // No allowedExtensions here, so the rows that use it leave the filter column empty and the
        // filter is not checked.
        const QVariantMap many{{"initialDirectory", files()}, {"allowMultiple", true}};
        const QVariantMap save{{"title", "Save report"}, {"initialDirectory", m_out.path()},
            {"suggestedName", "report.csv"}, {"allowedExtensions", QStringList{"csv"}}};
        // The label shapes the filter text: with two extensions it becomes "PDF or Images (*.pdf
        // *.png)", whereas the unlabelled csv list gives just "*.csv".
        const QVariantMap savePath{{"initialDirectory", m_out.path()}, {"suggestedName", "scan.pdf"},
            {"allowedExtensions", QStringList{"pdf", "png"}}, {"label", "PDF or Images"}};
        const int open = QFileDialog::AcceptOpen;
        const int saving = QFileDialog::AcceptSave;

        QTest::newRow("open one") << "halvo/file_selector"
                                  << "pickFiles" << onePdf << open << int(QFileDialog::ExistingFile)
                                  << "*.pdf"
                                  << ""
                                  << "cbc-report.pdf" << QStringList{pdf};
        // An absolute path typed into the field must give the same answer as the bare name in the
        // row above.
        QTest::newRow("open one by its full path")
            << "halvo/file_picker"
            << "openFile" << onePdf << open << int(QFileDialog::ExistingFile) << "*.pdf"
            << "" << pdf << QStringList{pdf};
        QTest::newRow("open one, cancelled")
            << "halvo/file_selector"
            << "pickFiles" << onePdf << open << int(QFileDialog::ExistingFile) << "*.pdf"
            << "" << QString() << QStringList();
        // Several names go into one field, each in double quotes with a space between, and the
        // answer keeps the order typed.
        QTest::newRow("open many") << "halvo/file_picker"
                                   << "pickFiles" << many << open << int(QFileDialog::ExistingFiles) << ""
                                   << ""
                                   << R"("cbc-report.pdf" "cbc-smear.png")" << QStringList{pdf, png};
        QTest::newRow("open many by name")
            << "halvo/file_selector"
            << "openFiles" << many << open << int(QFileDialog::ExistingFiles) << ""
            << ""
            << R"("cbc-smear.png")" << QStringList{png};
        QTest::newRow("open many, cancelled")
            << "halvo/file_selector"
            << "openFiles" << many << open << int(QFileDialog::ExistingFiles) << ""
            << "" << QString() << QStringList();
        // Nothing is typed, so Enter accepts report.csv and the answer is that name inside the
        // initial folder.
        QTest::newRow("save under the suggested name")
            << "halvo/file_picker"
            << "saveFile" << save << saving << int(QFileDialog::AnyFile) << "*.csv"
            << "report.csv"
            << "" << QStringList{m_out.filePath("report.csv")};
        // The bare name replaces the suggested scan.pdf and is resolved against the dialog's
        // folder.
        QTest::newRow("save under a typed name") << "halvo/file_selector"
                                                 << "getSavePath" << savePath << saving
                                                 << int(QFileDialog::AnyFile) << "PDF or Images (*.pdf *.png)"
                                                 << "scan.pdf"
                                                 << "copy.pdf" << QStringList{m_out.filePath("copy.pdf")};
        QTest::newRow("save, cancelled")
            << "halvo/file_picker"
            << "saveFile" << save << saving << int(QFileDialog::AnyFile) << "*.csv"
            << "report.csv" << QString() << QStringList();
    }

    void dialogAnswers()
    {
        QFETCH(QString, channel);
        QFETCH(QString, method);
        QFETCH(QVariantMap, arguments);
        QFETCH(int, acceptMode);
        QFETCH(int, fileMode);
        QFETCH(QString, filter);
        QFETCH(QString, shownName);
        QFETCH(QString, typed);
        QFETCH(QStringList, paths);

        std::optional<ChannelReply> reply;
        auto calling = callInto(&reply, channel, method, arguments);
        // The plugin deletes the dialog once it has answered, so the pointer is one that turns
        // null by itself.
        QPointer<QFileDialog> dialog = test::waitForFileDialog();
        QVERIFY(dialog);
        // The call must still be waiting while the dialog is up; a reply by now would not come
        // from the user's choice.
        QVERIFY(!reply);
        QCOMPARE(int(dialog->acceptMode()), acceptMode);
        QCOMPARE(int(dialog->fileMode()), fileMode);
        if (!filter.isEmpty())
            QCOMPARE(dialog->nameFilters(), QStringList{filter});
        QCOMPARE(test::nameField(dialog)->text(), shownName);
        // Both sides are made canonical because a temporary folder can be reached through a
        // symbolic link.
        QCOMPARE(dialog->directory().canonicalPath(),
            QDir(arguments.value("initialDirectory").toString()).canonicalPath());
        if (!arguments.value("title").toString().isEmpty())
            QCOMPARE(dialog->windowTitle(), arguments.value("title").toString());

        // Tests for null, not for empty: an empty text has to go to typeAndAccept to take the
        // suggested name.
        if (typed.isNull())
            test::cancel(dialog);
        else
            test::typeAndAccept(dialog, typed);
        QTRY_VERIFY_WITH_TIMEOUT(reply.has_value(), 10000);
        // Cancelling counts as success too: the reply is ok and its list of paths is empty.
        QVERIFY(reply->ok);
        QStringList answered;
        // A single string converts to a list of one, so replies with one path or several are
        // compared alike.
        for (const QString &path : reply->value.toStringList())
            answered << QFileInfo(path).absoluteFilePath();
        QCOMPARE(answered, paths);
        // Answered once, the dialog is gone.
        QTRY_VERIFY(test::fileDialogsGone());
    }

    // A dialog closed with its window (no choice could be made) answers an empty choice.
    void dialogDeletedWithItsWindowAnswersNothing()
    {
        // Declared before the call, which writes into it once the dialog is gone.
        std::optional<ChannelReply> reply;
        auto calling = callInto(&reply, QStringLiteral("halvo/file_picker"), QStringLiteral("pickFiles"), {});
        QFileDialog *dialog = test::waitForFileDialog();
        QVERIFY(dialog);
        // No button is pressed here. The plugin has to notice the deletion itself, or the
        // coroutine would go on waiting and the check below would time out.
        delete dialog;
        QTRY_VERIFY(reply.has_value());
        QVERIFY(reply->ok);
        QCOMPARE(reply->value.toStringList(), QStringList());
    }
};

QTEST_MAIN(FileDialogsTest)
#include "test_filedialogs.moc"
