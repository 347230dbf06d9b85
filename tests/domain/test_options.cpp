// Search pages, options and the named option lists.

#include "domain/option.h"
#include "domain/searchresponse.h"
#include "recordcases.h"

#include <QTest>
#include <nlohmann/json.hpp>

using namespace halvo;

// Checks search pages, label and value options, the two kinds of named option list, and the lookup
// of a list by name. `readAndWrite` sends JSON bodies through a reader chosen by record name and
// compares the written form or expects a failure. The remaining tests build records directly to
// check deep equality, text forms and lookup. A page carries its rows as arbitrary JSON, whereas
// an option list insists on well-formed options, and many of the cases turn on that difference.
class TestOptions : public QObject {
    Q_OBJECT

private slots:
    // Each body is read by the record named in `record`; `written` is the writer's output, or
    // empty when the read fails.
    void readAndWrite_data()
    {
        recordcases::addColumns();
        // The page number 2.0 is written as the integer 2, the unknown key `extra` is dropped, and
        // the keys come out in a fixed order. The rows keep their mixed content, including the
        // number and the null.
        QTest::newRow("page") << "page"
                              << QByteArray(R"({"rows": [{"id": 1}, 7, null], "totalPages": 3, "pageNo": 2.0,
                                                         "totalCount": 25, "extra": true})")
                              << QByteArray(R"({"pageNo": 2, "totalCount": 25, "totalPages": 3,
                                               "rows": [{"id": 1}, 7, null]})");
        // Null rows are allowed and stay null; they do not turn into an empty list.
        QTest::newRow("page rows null")
            << "page" << QByteArray(R"({"pageNo": 1, "totalCount": 0, "totalPages": 0,
                                                                   "rows": null})")
            << QByteArray(R"({"pageNo": 1, "totalCount": 0, "totalPages": 0, "rows": null})");
        // Leaving `rows` out gives the same output as sending null.
        QTest::newRow("page without rows")
            << "page" << QByteArray(R"({"pageNo": 1, "totalCount": 0, "totalPages": 0})")
            << QByteArray(R"({"pageNo": 1, "totalCount": 0, "totalPages": 0, "rows": null})");
        // The counts have no default on reading, so a body without `totalPages` fails.
        QTest::newRow("page without totalPages")
            << "page" << QByteArray(R"({"pageNo": 1, "totalCount": 0})") << QByteArray();
        // `rows` may be null or an array, but an object in its place is an error.
        QTest::newRow("page rows object")
            << "page" << QByteArray(R"({"pageNo": 1, "totalCount": 0, "totalPages": 0, "rows": {}})")
            << QByteArray();
        QTest::newRow("option") << "option" << QByteArray(R"({"value": "v", "label": "L"})")
                                << QByteArray(R"({"label": "L", "value": "v"})");
        QTest::newRow("option without value") << "option" << QByteArray(R"({"label": "L"})") << QByteArray();
        // The number 1 is not converted to text for an option's value.
        QTest::newRow("option number value")
            << "option" << QByteArray(R"({"label": "L", "value": 1})") << QByteArray();
        QTest::newRow("entity") << "entity"
                                << QByteArray(R"({"name": "n", "options": [{"label": "a", "value": "1"}]})")
                                << QByteArray(R"({"name": "n", "options": [{"label": "a", "value": "1"}]})");
        QTest::newRow("entity empty") << "entity" << QByteArray(R"({"name": "n", "options": []})")
                                      << QByteArray(R"({"name": "n", "options": []})");
        // A single element that is not an object makes the whole list unreadable.
        QTest::newRow("entity non-object")
            << "entity" << QByteArray(R"({"name": "n", "options": ["a"]})") << QByteArray();
        // Unlike the rows of a page, `options` has to be present and not null; an empty array is
        // the way to say there are none.
        QTest::newRow("entity options null")
            << "entity" << QByteArray(R"({"name": "n", "options": null})") << QByteArray();
        QTest::newRow("collection") << "collection" << QByteArray(R"({"options": [], "name": "c"})")
                                    << QByteArray(R"({"name": "c", "options": []})");
        QTest::newRow("collection without options")
            << "collection" << QByteArray(R"({"name": "c"})") << QByteArray();
    }
    void readAndWrite()
    {
        // The keys here have to match the names in the first column of the rows above, since they
        // select the reader for a row.
        recordcases::checkRow({{"page", recordcases::fromJson<SearchResponse>()},
            {"option", recordcases::roundTrip<Option>()}, {"entity", recordcases::fromJson<EntityOption>()},
            {"collection", recordcases::fromJson<OptionCollection>()}});
    }

    void pagesCompareRowsDeeply()
    {
        // Builds pages that differ just in `rows`, so an inequality below can only come from the
        // rows.
        const auto page = [](const char *rows) {
            return SearchResponse::fromJson(Json::parse(
                std::string(R"({"pageNo": 1, "totalCount": 2, "totalPages": 1, "rows": )") + rows + "}"));
        };
        // Rows are compared as JSON values: key order inside an object is ignored and 2 equals
        // 2.0. Equal pages must also have equal hashes, so the hash has to ignore the same
        // differences.
        QCOMPARE(page(R"([{"a": 1, "b": [2]}])"), page(R"([{"b": [2.0], "a": 1}])"));
        QCOMPARE(page(R"([{"a": 1, "b": [2]}])").hashCode(), page(R"([{"b": [2.0], "a": 1}])").hashCode());
        // Array order does count, both for equality and for the meaning of a page.
        QVERIFY(page(R"([1, 2])") != page(R"([2, 1])"));
        const SearchResponse p = page(R"([{"id": "x"}, "odd"])");
        QCOMPARE(p->rows->size(), 2);
        // Each row is reached through `json()`, whatever its kind: an object first, a plain string
        // next.
        QVERIFY(p->rows->at(0).json().at("id") == "x");
        QVERIFY(p->rows->at(1).json() == "odd");
        QCOMPARE(p->totalPages, 1);
    }

    void textForms()
    {
        const Option option({.label = "Home", .value = "HOME"});
        QCOMPARE(option.toString(), QString("Option(label: Home, value: HOME)"));
        QCOMPARE(EntityOption({.name = "modes", .options = {option}}).toString(),
            QString("EntityOption(name: modes, options: [Option(label: Home, value: HOME)])"));
        // The counts left out of the initializer default to 0, although reading JSON without them
        // fails. JSON inside a row is printed without quotes around its keys.
        QCOMPARE(SearchResponse({.pageNo = 1, .rows = List<JsonValue>{JsonValue(Json{{"a", 1}})}}).toString(),
            QString("SearchResponse(pageNo: 1, totalCount: 0, totalPages: 0, rows: [{a: 1}])"));
        QVERIFY(EntityOption({.name = "n"}) != EntityOption({.name = "n", .options = {option}}));
    }

    void namedListLookup()
    {
        const Option a({.label = "A", .value = "a"}), b({.label = "B", .value = "b"});
        // Two lists share the name "dept" on purpose, so that the lookup below shows which of them
        // is returned.
        const List<OptionCollection> lists{OptionCollection({.name = "dept", .options = {a}}),
            OptionCollection({.name = "dept", .options = {b}}),
            OptionCollection({.name = "type", .options = {b}})};
        // The first list with the name wins; the options of the second are not appended.
        QCOMPARE(optionsNamed(lists, "dept"), List<Option>{a});
        // Names are compared with case, and an unknown name gives an empty list instead of an
        // error.
        QVERIFY(optionsNamed(lists, "Dept").isEmpty());
        QVERIFY(optionsNamed(List<EntityOption>(), "dept").isEmpty());
        // The lookup returns the stored list with its storage shared, so the options are not
        // copied one by one.
        QVERIFY(optionsNamed(lists, "type").sharesWith(lists[2]->options));
    }
};

QTEST_GUILESS_MAIN(TestOptions)
#include "test_options.moc"
