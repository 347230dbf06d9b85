// The shared kit of paged list screens: the page cursor (which answer is current is the screen
// base's, tested with the list kit), the page
// an answer holds, the rows model that appends pages as inserted rows with a trailing loading
// cell, and the width classes.

#include "shell/common/pageanswer.h"
#include "shell/common/pagecursor.h"
#include "shell/common/pagedrowsmodel.h"
#include "shell/common/widthclass.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QtTest>

#include <nlohmann/json.hpp>

using namespace halvo;
using Json = nlohmann::ordered_json;

namespace {

// A row whose record has an id, read as records are (`row->id`).
struct Keyed {
    struct Fields {
        std::optional<QString> id;
    } fields;
    const Fields *operator->() const { return &fields; }
};

} // namespace

class PagedListTest : public QObject {
    Q_OBJECT

private slots:
    void cursorPagesToTheEnd()
    {
        PageCursor cursor;
        QVERIFY(cursor.hasMore());
        QCOMPARE(cursor.nextPage(), 1);
        cursor.begin(false);
        QVERIFY(cursor.loading());
        QVERIFY(!cursor.loadingMore());
        cursor.advance(2, 20);
        cursor.finish();
        QVERIFY(!cursor.loading());
        QCOMPARE(cursor.nextPage(), 2);
        cursor.begin(false);
        QVERIFY(cursor.loadingMore());
        cursor.advance(2, 20);
        cursor.finish();
        QVERIFY(!cursor.hasMore());
        QCOMPARE(cursor.totalCount(), 20);
    }

    void cursorWithNoPages()
    {
        PageCursor cursor;
        cursor.begin(false);
        cursor.advance(0, 0);
        cursor.finish();
        QVERIFY(!cursor.hasMore());
    }

    // A reset during a load starts again from page 1 of 1, nothing counted, loading page 1.
    void resetSupersedesALoad()
    {
        PageCursor cursor;
        cursor.begin(false);
        cursor.advance(5, 70);
        cursor.finish();
        cursor.begin(false);
        QVERIFY(cursor.loadingMore());
        cursor.begin(true);
        QCOMPARE(cursor.nextPage(), 1);
        QCOMPARE(cursor.totalPages(), 1);
        QCOMPARE(cursor.totalCount(), 0);
        QVERIFY(cursor.loading());
        QVERIFY(!cursor.loadingMore());
        cursor.finish();
        QVERIFY(!cursor.loading());
    }

    // A successful answer holds a page with its list of rows, or it cannot be read.
    void pageAnswer_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("read"); // "<n> rows", or the failure
        const QString noPage = QString::fromLatin1(PageAnswer::kNoPage);
        QTest::newRow("a page") << QByteArray(
            R"({"success":true,"data":{"pageNo":1,"totalCount":2,"totalPages":1,"rows":[{},{}]}})")
                                << "2 rows";
        QTest::newRow("an empty page")
            << QByteArray(R"({"success":true,"data":{"pageNo":1,"totalCount":0,"totalPages":1,"rows":[]}})")
            << "0 rows";
        QTest::newRow("null data") << QByteArray(R"({"success":true,"data":null})") << noPage;
        QTest::newRow("no data") << QByteArray(R"({"success":true,"message":"OK"})") << noPage;
        QTest::newRow("a page without rows")
            << QByteArray(R"({"success":true,"data":{"pageNo":1,"totalPages":1,"totalCount":3}})")
            << QString::fromLatin1(PageAnswer::kNoRows);
    }
    void pageAnswer()
    {
        QFETCH(QByteArray, body);
        QFETCH(QString, read);
        const auto answer = ApiResponse<SearchResponse>::fromJson(
            Json::parse(body.toStdString()), JsonReader<SearchResponse>(SearchResponse::reader()));
        QVERIFY(answer.success);
        QString outcome;
        try {
            outcome = QStringLiteral("%1 rows").arg(PageAnswer::page(answer)->rows->size());
        } catch (const std::runtime_error &e) {
            outcome = QString::fromUtf8(e.what());
        }
        QCOMPARE(outcome, read);
    }

    // Pages are inserted after the rows there are, before the loading cell; nothing resets.
    void rowsModelInsertsPages()
    {
        PagedRows<QString> rows(
            [](const QString &s) {
                return QVariant(s.toUpper());
            },
            QVariant(QString()));
        QAbstractItemModelTester tester(&rows, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QSignalSpy resets(&rows, &QAbstractItemModel::modelReset);
        QSignalSpy inserted(&rows, &QAbstractItemModel::rowsInserted);
        rows.append({QStringLiteral("a"), QStringLiteral("b")});
        rows.setLoadingCell(true);
        QCOMPARE(rows.rowCount(), 3);
        QCOMPARE(rows.count(), 2);
        QVERIFY(rows.data(rows.index(2), PagedRowsModel::LoadingCellRole).toBool());
        QCOMPARE(rows.data(rows.index(2), PagedRowsModel::RowRole).toString(), QString());
        rows.append({QStringLiteral("c")});
        QCOMPARE(inserted.last().at(1).toInt(), 2);
        QCOMPARE(rows.data(rows.index(2), PagedRowsModel::RowRole).toString(), QStringLiteral("C"));
        QVERIFY(rows.data(rows.index(3), PagedRowsModel::LoadingCellRole).toBool());
        rows.setLoadingCell(false);
        QCOMPARE(rows.rowCount(), 3);
        rows.clear();
        QCOMPARE(rows.rowCount(), 0);
        QCOMPARE(resets.size(), 0);
        QCOMPARE(rows.roleNames().value(PagedRowsModel::RowRole), QByteArray("row"));
    }

    // Where a card's focus goes once the rows are rebuilt: the row of its record wherever it is
    // now, else the nearest row to where it was, else nowhere.
    void focusAfterRebuild_data()
    {
        QTest::addColumn<QStringList>("ids");
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("expected");
        const QStringList four{"a", "b", "c", "d"};
        QTest::newRow("the record in its place") << four << "c" << 2 << 2;
        QTest::newRow("the record moved down") << QStringList{"x", "a", "b", "c", "d"} << "c" << 2 << 3;
        QTest::newRow("the record moved up") << QStringList{"c", "d"} << "c" << 2 << 0;
        QTest::newRow("the record went, a row in its place") << QStringList{"a", "b", "d"} << "c" << 2 << 2;
        QTest::newRow("the record went with the rows after it") << QStringList{"a", "b"} << "c" << 2 << 1;
        QTest::newRow("no rows") << QStringList{} << "c" << 2 << -1;
        QTest::newRow("a record without an id") << QStringList{"", "", ""} << "" << 1 << 1;
    }
    void focusAfterRebuild()
    {
        QFETCH(QStringList, ids);
        QFETCH(QString, key);
        QFETCH(int, row);
        QFETCH(int, expected);
        PagedRows<Keyed> rows(
            [](const Keyed &) {
                return QVariant();
            },
            QVariant());
        QList<Keyed> records;
        for (const QString &id : ids)
            records.append(Keyed{{id.isEmpty() ? std::nullopt : std::optional<QString>(id)}});
        rows.append(records);
        QCOMPARE(rows.rowAfterRebuild(key, row), expected);
    }

    void widthClasses_data()
    {
        QTest::addColumn<double>("width");
        QTest::addColumn<WidthClass>("expected");
        QTest::newRow("0") << 0.0 << WidthClass::Phone;
        QTest::newRow("600") << 600.0 << WidthClass::Phone;
        QTest::newRow("600.5") << 600.5 << WidthClass::Tablet;
        QTest::newRow("900") << 900.0 << WidthClass::Tablet;
        QTest::newRow("901") << 901.0 << WidthClass::Desktop;
        QTest::newRow("1280") << 1280.0 << WidthClass::Desktop;
    }
    void widthClasses()
    {
        QFETCH(double, width);
        QFETCH(WidthClass, expected);
        QCOMPARE(widthClassOf(width), expected);
    }
};

QTEST_MAIN(PagedListTest)
#include "test_pagedlist.moc"
