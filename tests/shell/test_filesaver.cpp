// Writing the bytes of a saved file: whole or not at all, over what was there, through a link,
// and nothing left behind beside it.

#include "shell/common/filesaver.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace halvo;

namespace {

// An unreadable file and an empty one both come back as an empty array, so a comparison proves
// something only when the expected bytes are not empty, as they are in each test here.
QByteArray contentOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

} // namespace

class FileSaverTest : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        // Qt Test calls init() before every test and every data row. Replacing the pointer deletes
        // the last QTemporaryDir, which removes its folder too, so the listings below start from
        // an empty folder.
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
    }

    void writesANewFile()
    {
        const QString path = m_dir->filePath(QStringLiteral("new.xlsx"));
        // 3145735 bytes: the 7 beyond 3 MiB leave a short last piece if the bytes are written in
        // even blocks.
        const QByteArray bytes(3 * 1024 * 1024 + 7, 'x');
        const FileSaveResult saved = FileSaver::write(path, bytes);
        QCOMPARE(saved.outcome, FileSaveResult::Saved);
        QCOMPARE(saved.path, path);
        QCOMPARE(contentOf(path), bytes);
        // Hidden files are listed too, so a temporary file left under a dotted name would fail
        // this.
        QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden), QStringList{"new.xlsx"});
    }

    void replacesAFileAndKeepsItsPermissions()
    {
        const QString path = m_dir->filePath(QStringLiteral("old.xlsx"));
        // Longer than the "new" that replaces it: a save that wrote over the start without cutting
        // the rest would leave a tail of the old text.
        writeFile(path, "a longer file that was there before");
        // On Unix, permissions() reports the owner's bits again as the user's when the owner runs
        // the test, so both pairs must be set here for the exact comparison below to hold.
        const auto permissions = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser;
        QVERIFY(QFile::setPermissions(path, permissions));
        QCOMPARE(FileSaver::write(path, "new").outcome, FileSaveResult::Saved);
        QCOMPARE(contentOf(path), QByteArray("new"));
        QCOMPARE(QFile::permissions(path), permissions);
        QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden), QStringList{"old.xlsx"});
    }

    void writesThroughALink()
    {
        const QString real = m_dir->filePath(QStringLiteral("real.xlsx"));
        const QString link = m_dir->filePath(QStringLiteral("link.xlsx"));
        writeFile(real, "before");
        QVERIFY(QFile::link(real, link));
        QCOMPARE(FileSaver::write(link, "after").outcome, FileSaveResult::Saved);
        // A save that put a new file in place of the path it was given would turn the link into a
        // plain file and leave "before" in the real one.
        QVERIFY(QFileInfo(link).isSymLink());
        QCOMPARE(contentOf(real), QByteArray("after"));
    }

    void failsWithoutTouchingWhatIsThere_data()
    {
        QTest::addColumn<QString>("target");
        // No test creates "missing", while "folder" is made at the start of the test, so the
        // second target is a directory that exists.
        QTest::newRow("no such folder") << "missing/out.xlsx";
        QTest::newRow("a folder in the way") << "folder";
    }

    void failsWithoutTouchingWhatIsThere()
    {
        QFETCH(QString, target);
        QVERIFY(QDir(m_dir->path()).mkpath(QStringLiteral("folder")));
        writeFile(m_dir->filePath(QStringLiteral("folder/inside")), "kept");
        const QString path = m_dir->filePath(target);
        const FileSaveResult saved = FileSaver::write(path, "bytes");
        QCOMPARE(saved.outcome, FileSaveResult::Failed);
        QCOMPARE(saved.path, path);
        QVERIFY(!saved.error.isEmpty());
        // One listing covers both rows: "missing" was not created on the way, and no partial file
        // was left beside the target.
        QCOMPARE(QDir(m_dir->path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            QStringList{"folder"});
        QCOMPARE(contentOf(m_dir->filePath(QStringLiteral("folder/inside"))), QByteArray("kept"));
    }

private:
    std::unique_ptr<QTemporaryDir> m_dir;
};

QTEST_GUILESS_MAIN(FileSaverTest)
#include "test_filesaver.moc"
