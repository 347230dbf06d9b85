// The record kit: field kinds, presence, numbers, date-times, equality and hash, text form,
// read-only collections, copyWith and the plain-record tools.

#include "domain/plainjson.h"
#include "domain/recordimpl.h"
#include "recordcases.h"

#include <QTest>

#include <cmath>
#include <limits>
#include <unordered_set>

namespace halvo {

// The C++ names differ from the JSON texts, so a test can tell which of the two was used: JSON
// carries DARK_GREY, the text form Shade.darkGrey.
enum class Shade { light, darkGrey };
// The parameter has no name because its type alone matters: it selects the overload for this enum.
// The table is built on the first call and lives until the program ends, so the returned reference
// stays valid.
const EnumTable &enumTable(Shade)
{
    static const EnumTable table("Shade", {{"light", "LIGHT"}, {"darkGrey", "DARK_GREY"}});
    return table;
}

struct LeafFields {
    QString name;
};
// The smallest record, nested in Probe as a single value and as a list element. The inherited
// constructors allow Leaf({.name = "a"}).
class Leaf final : public Record<Leaf, LeafFields> {
public:
    using Record::Record;
};
HALVO_RECORD(Leaf, field("name", &F::name))

struct TwinFields {
    QString name;
};
// Has the same field as Leaf on purpose, so that a difference in hash or comparability can come
// from the record type alone.
class Twin final : public Record<Twin, TwinFields> {
public:
    using Record::Record;
};
HALVO_RECORD(Twin, field("name", &F::name))

struct ProbeFields {
    // One field for each kind the kit is tested on. An optional member may be null or absent in
    // JSON; a plain member is required, except archived, which is declared with a default.
    QString text;
    qint64 count = 0;
    double ratio = 0;
    bool flag = false;
    std::optional<DateTime> at;
    std::optional<JsonObject> extra;
    std::optional<Leaf> leaf;
    std::optional<List<QString>> tags;
    std::optional<List<Leaf>> leaves;
    std::optional<Map<QString, qint64>> scores;
    std::optional<Shade> shade;
    std::optional<List<Shade>> shades;
    std::optional<Map<Shade, double>> byShade;
    bool archived = false;
    std::optional<bool> isRated;
    // The initializer serves records built in C++. It does not make the key optional for the
    // reader, which refuses a body without mainShade.
    Shade mainShade = Shade::light;
};
// The using-declaration makes copyWith publicly callable on Probe for the copyWith tests.
class Probe final : public Record<Probe, ProbeFields> {
public:
    using Record::copyWith;
    using Record::Record;
};
// The order given here is the order of the keys in the written JSON and of the fields in the text
// form, so probeKeys has to follow it. The key("rated") call renames isRated in JSON alone; the
// text form still prints isRated.
HALVO_RECORD(Probe, field("text", &F::text), field("count", &F::count), field("ratio", &F::ratio),
    field("flag", &F::flag), field("at", &F::at), field("extra", &F::extra), field("leaf", &F::leaf),
    field("tags", &F::tags), field("leaves", &F::leaves), field("scores", &F::scores),
    field("shade", &F::shade), field("shades", &F::shades), field("byShade", &F::byShade),
    field("archived", &F::archived).orDefault(), field("isRated", &F::isRated).key("rated"),
    field("mainShade", &F::mainShade))

// A hand-written reader in front of the generated one: "primary" defaults to false.
struct PatientFields {
    QString name;
    // This initializer does not help a JSON reader: the generated one still refuses a body without
    // "primary", which is why a reader of its own stands in front.
    bool primary = false;
};
class Patient final : public Record<Patient, PatientFields> {
public:
    using Record::Record;
    // Hides the generated fromJson of the base. Patient::reader() and the list in Visit are
    // expected to go through this one.
    static Patient fromJson(const Json &json);
};
HALVO_RECORD(Patient, field("name", &F::name), field("primary", &F::primary))
Patient Patient::fromJson(const Json &json)
{
    // Has to come before the edit below: indexing a null Json by key turns it into an object, so a
    // null body would otherwise pass as {"primary": false} and fail later for its missing name.
    requireObject(json, "Patient");
    Json copy = json;
    // Absent and null both become false. A value of a wrong type is left alone, so the generated
    // reader can refuse it.
    if (!copy.contains("primary") || copy["primary"].is_null())
        copy["primary"] = false;
    // The qualified name reaches the generated reader; a plain fromJson(copy) would call this
    // function again without end.
    return Record::fromJson(copy);
}

struct VisitFields {
    List<Patient> patients;
};
// Holds patients in a list, to check that list elements also pass through Patient's own reader.
class Visit final : public Record<Visit, VisitFields> {
public:
    using Record::Record;
};
HALVO_RECORD(Visit, field("patients", &F::patients))

} // namespace halvo

using namespace halvo;

namespace {

// JSON keys, not C++ names, hence "rated" for isRated. Keep the order in step with the field list
// of Probe.
const char *probeKeys[] = {"text", "count", "ratio", "flag", "at", "extra", "leaf", "tags", "leaves",
    "scores", "shade", "shades", "byShade", "archived", "rated", "mainShade"};

// True when either appending or assigning to an element compiles. It is checked against
// std::vector as well as List, which shows that it can be true.
template <class L>
concept CanChange = requires(L &l)
{
    l.push_back(typename L::value_type());
}
|| requires(L &l)
{
    l[0] = typename L::value_type();
};

Json base()
{
    // Just the five required keys, so a failure in a row built on this comes from the key that row
    // changes.
    return Json::parse(R"({"text": "a", "count": 1, "ratio": 1.5, "flag": true, "mainShade": "LIGHT"})");
}

Json withKey(const char *key, const Json &value)
{
    return recordcases::withKey(base(), key, value);
}

} // namespace

class TestRecordKit : public QObject {
    Q_OBJECT

private slots:
    // Each field kind's accept and reject cases; `written` is the key's value in the writer's output.
    void fieldKinds_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<Json>("value");
        QTest::addColumn<Json>("written"); // discarded: the read fails
        QTest::addColumn<QString>("error"); // part of the failure text

        // An accepting row leaves the error text empty and gives the value expected in the output.
        const auto ok = [](const char *name, const char *key, Json in, Json out) {
            QTest::newRow(name) << key << in << out << QString();
        };
        // A rejecting row puts the missing() marker in the written column, and fieldKinds() takes
        // that as the sign to expect a failure.
        const auto bad = [](const char *name, const char *key, Json in, const char *error) {
            QTest::newRow(name) << key << in << recordcases::missing() << error;
        };
        ok("text", "text", "x y ", "x y ");
        bad("text number", "text", 5, "\"text\": expected a string, got a number");
        bad("text null", "text", nullptr, "\"text\": a value is required");
        bad("text missing", "text", recordcases::missing(), "\"text\": a value is required");
        // Whole numbers are cut toward zero, so 3.99 gives 3 and -3.99 gives -3, and no error is
        // raised for the lost fraction.
        ok("whole 3.99", "count", 3.99, 3);
        ok("whole -3.99", "count", -3.99, -3);
        ok("whole 2.0", "count", 2.0, 2);
        // The largest qint64 has to stay an integer all the way: a detour through double would
        // round it up to 2^63.
        ok("whole max", "count", std::numeric_limits<qint64>::max(), std::numeric_limits<qint64>::max());
        // Held as an unsigned number, this would turn into -1 in a plain cast to qint64, so it has
        // to be refused before conversion.
        bad("whole 2^64-1", "count", std::numeric_limits<quint64>::max(), "64-bit range");
        // The limit is 2^63, about 9.22e18, so 1e19 lies outside it in both directions.
        bad("whole 1e19", "count", 1e19, "64-bit range");
        bad("whole -1e19", "count", -1e19, "64-bit range");
        // JSON text cannot express NaN or infinity; they appear only in a Json value built in
        // code, and they are reported as out of range.
        bad("whole NaN", "count", std::nan(""), "64-bit range");
        bad("whole infinity", "count", std::numeric_limits<double>::infinity(), "64-bit range");
        bad("whole string", "count", "3", "expected a number");
        ok("decimal 3", "ratio", 3, 3.0);
        bad("decimal bool", "ratio", true, "expected a number");
        ok("boolean", "flag", false, false);
        bad("boolean 1", "flag", 1, "expected a boolean");
        bad("boolean text", "flag", "true", "expected a boolean");
        ok("date-time", "at", "2025-03-01T18:30:00Z", "2025-03-01T18:30:00.000Z");
        ok("date-time null", "at", nullptr, nullptr);
        bad("date-time number", "at", 5, "expected a date-time string");
        bad("date-time slashes", "at", "01/03/2025", "invalid date-time format: \"01/03/2025\"");
        ok("object", "extra", Json::parse(R"({"b": [1, {"c": null}], "a": 1})"),
            Json::parse(R"({"b": [1, {"c": null}], "a": 1})"));
        bad("object array", "extra", Json::array(), "expected a JSON object, got an array");
        // Unknown keys are dropped inside a nested record too.
        ok("record", "leaf", Json::parse(R"({"name": "n", "other": 1})"), Json::parse(R"({"name": "n"})"));
        bad("record string", "leaf", "n", "\"leaf\": expected a JSON object");
        // The message names the key inside the nested record that is at fault.
        bad("record inner", "leaf", Json::object(), "\"name\": a value is required");
        ok("list", "tags", Json::parse(R"(["b", "a"])"), Json::parse(R"(["b", "a"])"));
        ok("list empty", "tags", Json::array(), Json::array());
        bad("list object", "tags", Json::object(), "\"tags\": expected a JSON array");
        // The position in the message counts from zero, so [1] is the second element. One bad
        // element fails the whole list.
        bad("list null text", "tags", Json::parse(R"(["a", null])"), "\"tags\"[1]: a value is required");
        bad("list number", "tags", Json::parse(R"(["a", 1])"), "\"tags\"[1]: expected a string");
        bad("list null record", "leaves", Json::parse(R"([{"name": "a"}, null])"), "\"leaves\"[1]");
        bad("list non-object", "leaves", Json::parse(R"([[]])"), "expected a JSON object");
        // Map values follow the same rules as single fields: 1.7 is cut to 1, and the rows below
        // refuse text and null.
        ok("map", "scores", Json::parse(R"({"z": 1.7, "a": 2})"), Json::parse(R"({"z": 1, "a": 2})"));
        bad("map value", "scores", Json::parse(R"({"z": "1"})"), "\"z\": expected a number");
        bad("map null", "scores", Json::parse(R"({"z": null})"), "\"z\": a value is required");
        ok("enum", "shade", "DARK_GREY", "DARK_GREY");
        ok("enum null", "shade", nullptr, nullptr);
        // Only the exact JSON text matches. The C++ name darkGrey is refused, and so is "light" in
        // the next row.
        bad("enum unknown", "shade", "darkGrey",
            "`darkGrey` is not one of the supported values: LIGHT, DARK_GREY");
        bad("enum lower case", "shade", "light",
            "`light` is not one of the supported values: LIGHT, DARK_GREY");
        bad("enum number", "shade", 1, "`1` is not one of the supported values: LIGHT, DARK_GREY");
        // A missing enum has its own message that lists the supported values, unlike the "a value
        // is required" of other fields.
        bad("enum required missing", "mainShade", recordcases::missing(),
            "A value must be provided. Supported values: LIGHT, DARK_GREY");
        ok("enum list", "shades", Json::parse(R"(["DARK_GREY", "LIGHT"])"),
            Json::parse(R"(["DARK_GREY", "LIGHT"])"));
        bad("enum list null", "shades", Json::parse(R"([null])"),
            "A value must be provided. Supported values: ");
        // Enum maps are keyed by the JSON text, and the decimal value 1 comes back as 1.0.
        ok("enum map", "byShade", Json::parse(R"({"LIGHT": 1})"), Json::parse(R"({"LIGHT": 1.0})"));
        bad("enum map key", "byShade", Json::parse(R"({"GREY": 1})"),
            "`GREY` is not one of the supported values");
        // With orDefault() a missing key and a null both read as false, and false is then written
        // out.
        ok("default missing", "archived", recordcases::missing(), false);
        ok("default null", "archived", nullptr, false);
        ok("default given", "archived", true, true);
        ok("renamed key", "rated", true, true);
    }
    void fieldKinds()
    {
        QFETCH(QString, key);
        QFETCH(Json, value);
        QFETCH(Json, written);
        QFETCH(QString, error);
        const Json in = withKey(key.toUtf8().constData(), value);
        // A discarded value marks the rows made by bad(). Their error text must not be empty,
        // since contains() is true for an empty string and the check would then prove nothing
        // about the message.
        if (written.is_discarded()) {
            QVERIFY2(recordcases::readError<Probe>(in).contains(error),
                qPrintable(recordcases::readError<Probe>(in)));
            return;
        }
        const Json out = Probe::fromJson(in).toJson();
        // at() throws when the key is absent, so a row expecting null also proves that the key was
        // written.
        QVERIFY2(out.at(key.toStdString()) == written, out.dump().c_str());
        // The == above takes 3 and 3.0 as equal, so the number's type needs a check of its own.
        if (written.is_number())
            QVERIFY(out.at(key.toStdString()).is_number_float() == written.is_number_float());
    }

    void writesEveryKeyInOrderAndDropsUnknownKeys()
    {
        // Gives six of the sixteen known keys, out of order, plus one that Probe does not have.
        const Json in = Json::parse(R"({"mainShade": "LIGHT", "unknown": 1, "flag": true, "ratio": 2,
                                        "count": 1, "text": "a", "rated": null})");
        const Json out = Probe::fromJson(in).toJson();
        // Checked before the loop: QCOMPARE leaves the test on a mismatch, so the index below
        // cannot run past probeKeys.
        QCOMPARE(out.size(), std::size(probeKeys));
        std::size_t i = 0;
        for (auto it = out.begin(); it != out.end(); ++it, ++i)
            QCOMPARE(it.key(), std::string(probeKeys[i]));
        // Absent optional fields and the explicit null of "rated" are written alike, as null.
        QVERIFY(out.at("at").is_null() && out.at("leaves").is_null() && out.at("rated").is_null());
        QVERIFY(out.at("archived") == Json(false));
        QVERIFY(!out.contains("unknown") && !out.contains("isRated"));
        QVERIFY(out.at("ratio").is_number_float());
        // The output has ten more keys than the input had, yet both read to equal records, because
        // a missing optional key and a null one mean the same.
        QCOMPARE(Probe::fromJson(out), Probe::fromJson(in));
    }

    void readerRequiresAnObject_data()
    {
        QTest::addColumn<Json>("value");
        QTest::newRow("array") << Json::array();
        QTest::newRow("null") << Json();
        QTest::newRow("string") << Json("x");
    }
    void readerRequiresAnObject()
    {
        QFETCH(Json, value);
        const Reader<Leaf> read = Leaf::reader();
        // Caught by hand instead of with the throwing macro, because the error's kind and text are
        // checked as well. QFAIL leaves the test if nothing was thrown.
        try {
            read(value);
            QFAIL("read a non-object");
        } catch (const JsonReadError &e) {
            QCOMPARE(e.kind(), JsonReadError::Kind::Type);
            QVERIFY(QString::fromUtf8(e.what()).contains("Leaf"));
        }
        // The same reader object still reads a proper object after the failed call.
        QCOMPARE(read(Json::parse(R"({"name": "n"})"))->name, QString("n"));
    }

    // Equality and hash: a is read from `left`, b from `right`.
    void equalityAndHash_data()
    {
        QTest::addColumn<Json>("left");
        QTest::addColumn<Json>("right");
        QTest::addColumn<bool>("equal");
        QTest::newRow("reordered object")
            << withKey("extra", Json::parse(R"({"a": 1, "b": {"x": [1, 2], "y": null}})"))
            << withKey("extra", Json::parse(R"({"b": {"y": null, "x": [1, 2]}, "a": 1})")) << true;
        // Inside a free-form object, numbers compare by value, so 1 equals 1.0, and the hashes
        // then have to agree too.
        QTest::newRow("1 and 1.0 in object") << withKey("extra", Json::parse(R"({"a": 1})"))
                                             << withKey("extra", Json::parse(R"({"a": 1.0})")) << true;
        QTest::newRow("object value differs") << withKey("extra", Json::parse(R"({"a": 1})"))
                                              << withKey("extra", Json::parse(R"({"a": 1.5})")) << false;
        QTest::newRow("object extra key") << withKey("extra", Json::parse(R"({"a": 1})"))
                                          << withKey("extra", Json::parse(R"({"a": 1, "b": 2})")) << false;
        // Order carries no meaning in a map, but it does in a list, as the next row shows.
        QTest::newRow("reordered map") << withKey("scores", Json::parse(R"({"a": 1, "b": 2})"))
                                       << withKey("scores", Json::parse(R"({"b": 2, "a": 1})")) << true;
        QTest::newRow("list order") << withKey("tags", Json::parse(R"(["a", "b"])"))
                                    << withKey("tags", Json::parse(R"(["b", "a"])")) << false;
        // An empty list is a value of its own and differs from no list.
        QTest::newRow("empty list vs null")
            << withKey("tags", Json::array()) << withKey("tags", nullptr) << false;
        QTest::newRow("null vs missing") << withKey("tags", nullptr) << base() << true;
        QTest::newRow("nested record") << withKey("leaf", Json::parse(R"({"name": "a"})"))
                                       << withKey("leaf", Json::parse(R"({"name": "b"})")) << false;
        // The clock readings match, but one time is UTC and the other local. They must differ even
        // on a machine whose local zone is UTC.
        QTest::newRow("utc vs local")
            << withKey("at", "2025-03-01T10:00:00Z") << withKey("at", "2025-03-01T10:00:00") << false;
        // 11:00 at +01:00 is 10:00 UTC, and an offset is converted on reading, so nothing of it
        // remains to tell the two apart.
        QTest::newRow("same instant")
            << withKey("at", "2025-03-01T10:00:00Z") << withKey("at", "2025-03-01T11:00+01:00") << true;
    }
    void equalityAndHash()
    {
        QFETCH(Json, left);
        QFETCH(Json, right);
        QFETCH(bool, equal);
        const Probe a = Probe::fromJson(left), b = Probe::fromJson(right);
        QCOMPARE(a == b, equal);
        QCOMPARE(a != b, !equal);
        // Equal records must have equal hashes. The other branch asks for more than a hash
        // guarantees, so a new unequal row could fail through a mere collision.
        if (equal)
            QCOMPARE(std::hash<Probe>()(a), b.hashCode());
        else
            QVERIFY(a.hashCode() != b.hashCode());
    }

    void recordTypesAndCollectionsAreClosed()
    {
        // Comparing the two types must not even compile, although their fields are the same.
        static_assert(!std::equality_comparable_with<Leaf, Twin>);
        static_assert(!CanChange<List<QString>> && CanChange<std::vector<QString>>);
        // decltype does not evaluate its operand, so no Probe is made and no empty optional is
        // dereferenced; only the type is checked. The const references show that neither a field
        // nor a list element can be changed through the record.
        static_assert(std::is_same_v<decltype(*Probe()->tags), const List<QString> &>);
        static_assert(std::is_same_v<decltype(*Probe()->tags->begin()), const QString &>);
        static_assert(std::is_same_v<decltype(Probe()->extra->json()), const Json &>);
        // Same field and same value, so the difference in hash has to come from the record type.
        QVERIFY(!(Leaf({.name = "a"}).hashCode() == Twin({.name = "a"}).hashCode()));

        const Probe p = Probe::fromJson(withKey("tags", Json::parse(R"(["a"])")));
        QCOMPARE(&p->tags, &p->tags); // a view of the stored list, not a copy
        // Putting an existing list into another record must share its storage instead of copying
        // the elements. The fields not named here take their initializers.
        const Probe q({.text = "b", .tags = p->tags});
        QVERIFY(q->tags->sharesWith(*p->tags));
    }

    void handWrittenReaderInFront()
    {
        // The first patient leaves "primary" out and the second sets it, so the default must fill
        // the gap without overriding a given value.
        const Json body = Json::parse(R"({"patients": [{"name": "a"}, {"name": "b", "primary": true}]})");
        const Visit visit = Visit::reader()(body);
        QVERIFY(!visit->patients[0]->primary && visit->patients[1]->primary);
        QVERIFY(!Patient::reader()(Json::parse(R"({"name": "a", "primary": null})"))->primary);
        QVERIFY_THROWS_EXCEPTION(JsonReadError, Patient::reader()(Json::array()));
        // Naming the base class bypasses Patient's own reader, so the missing "primary" is an
        // error again.
        QVERIFY_THROWS_EXCEPTION(JsonReadError, Patient::Record::fromJson(Json::parse(R"({"name": "a"})")));
    }

    void textForm()
    {
        // The text form differs from JSON in several ways: strings have no quotes, enums print
        // their C++ name behind the type's, and a blank replaces the T in a date-time. The
        // fraction .5 is filled up to .500, and the decimal 2 shows as 2.0.
        const Json in = Json::parse(
            R"({"text": "a b", "count": 3, "ratio": 2, "flag": false, "at": "2025-03-01T18:30:00.5Z",
            "extra": {"k": [1, "v"], "n": null}, "leaf": {"name": "x"}, "tags": ["p", "q"], "scores": {"s": 1},
            "shade": "DARK_GREY", "mainShade": "LIGHT"})");
        QCOMPARE(Probe::fromJson(in).toString(),
            QString("Probe(text: a b, count: 3, ratio: 2.0, flag: false, at: 2025-03-01 18:30:00.500Z, "
                    "extra: {k: [1, v], n: null}, leaf: Leaf(name: x), tags: [p, q], leaves: null, "
                    "scores: {s: 1}, shade: Shade.darkGrey, shades: null, byShade: null, archived: false, "
                    "isRated: null, mainShade: Shade.light)"));
    }

    void copyWithTellsLeftOutFromNull()
    {
        const Probe p = Probe::fromJson(withKey("rated", true));
        // A change function that sets nothing must give an equal record.
        QCOMPARE(p.copyWith([](auto &) {}), p);
        // The function edits the fields before the new record is made, so setting null clears a
        // field while not touching it keeps the old value. halvo::null and std::nullopt have the
        // same effect.
        const Probe nulled = p.copyWith([](auto &f) {
            f.isRated = halvo::null;
        });
        QVERIFY(!nulled->isRated.has_value());
        const Probe cleared = p.copyWith([](auto &f) {
            f.isRated = std::nullopt;
        });
        QVERIFY(!cleared->isRated.has_value());
        // false is a value and must not be mistaken for null.
        const Probe unrated = p.copyWith([](auto &f) {
            f.isRated = false;
        });
        QCOMPARE(unrated->isRated, std::optional<bool>(false));
        static_assert(!recordcases::nullable(&ProbeFields::text)); // required: cannot be nulled
        static_assert(recordcases::nullable(&ProbeFields::isRated));
        const Probe t = p.copyWith([](auto &f) {
            f.text = "z";
            f.tags = List<QString>{"x"};
        });
        QCOMPARE(t.fields().text, QString("z"));
        QCOMPARE(t->tags->at(0), QString("x"));
        // The field was not mentioned in the change, so its true from p is carried over.
        QCOMPARE(t.fields().isRated, std::optional<bool>(true));
    }

    void dateTimeAccepted_data()
    {
        // The written form has at least three fraction digits, and it ends in Z for UTC times
        // alone.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("written");
        QTest::newRow("utc seconds") << "2025-03-01T18:30:00Z"
                                     << "2025-03-01T18:30:00.000Z";
        QTest::newRow("local") << "2025-03-01T18:30:00"
                               << "2025-03-01T18:30:00.000";
        QTest::newRow("date only") << "2025-03-01"
                                   << "2025-03-01T00:00:00.000";
        QTest::newRow("no dashes") << "20250301"
                                   << "2025-03-01T00:00:00.000";
        QTest::newRow("mixed dashes") << "202503-01"
                                      << "2025-03-01T00:00:00.000";
        QTest::newRow("blank, hours") << "2025-03-01 18"
                                      << "2025-03-01T18:00:00.000";
        QTest::newRow("compact time") << "20250301T183015"
                                      << "2025-03-01T18:30:15.000";
        QTest::newRow("millis") << "2025-03-01T18:30:00.123Z"
                                << "2025-03-01T18:30:00.123Z";
        // Six fraction digits are written when there are microseconds to show; the row above stops
        // at three.
        QTest::newRow("micros") << "2025-03-01T18:30:00.123456Z"
                                << "2025-03-01T18:30:00.123456Z";
        // A comma may replace the point, and the digits count from the left, so 5 means 500
        // milliseconds.
        QTest::newRow("comma, one digit") << "2025-03-01T18:30:00,5"
                                          << "2025-03-01T18:30:00.500";
        // Digits after the sixth are cut, not rounded: rounding would give .123457.
        QTest::newRow("beyond six digits") << "2025-03-01T18:30:00.1234567899"
                                           << "2025-03-01T18:30:00.123456";
        QTest::newRow("lower z, blank") << "2025-03-01T18:30:00 z"
                                        << "2025-03-01T18:30:00.000Z";
        // An offset is subtracted to reach UTC: 18:30 less 5:30 is 13:00.
        QTest::newRow("offset") << "2025-03-01T18:30:00+05:30"
                                << "2025-03-01T13:00:00.000Z";
        // A negative offset adds time: 01:30 plus two hours is 03:30.
        QTest::newRow("offset compact") << "2025-03-01T01:30-0200"
                                        << "2025-03-01T03:30:00.000Z";
        // Two hours before 01:00 is 23:00 of the day before, which also crosses into February;
        // 2025 has no leap day, hence the 28th.
        QTest::newRow("offset hours, day back") << "2025-03-01T01:00+02"
                                                << "2025-02-28T23:00:00.000Z";
        QTest::newRow("leap day") << "2024-02-29"
                                  << "2024-02-29T00:00:00.000";
        // With a sign the year may take six digits, so this splits into +002025, 03 and 01.
        QTest::newRow("six-digit year") << "+0020250301"
                                        << "2025-03-01T00:00:00.000";
        // Years outside 0 to 9999 are written with a sign and six digits, so -0001 is read but
        // -000001 is written.
        QTest::newRow("negative year") << "-0001-01-01T00:00:00Z"
                                       << "-000001-01-01T00:00:00.000Z";
        QTest::newRow("year 10000") << "+010000-01-01"
                                    << "+010000-01-01T00:00:00.000";
        // The last microsecond before 1970; its parts still have to come out within their normal
        // ranges, not as negative numbers.
        QTest::newRow("before 1970") << "1969-12-31T23:59:59.999999Z"
                                     << "1969-12-31T23:59:59.999999Z";
    }
    void dateTimeAccepted()
    {
        QFETCH(QString, text);
        QFETCH(QString, written);
        const auto dt = DateTime::parse(text);
        QVERIFY(dt);
        QCOMPARE(dt->toIso8601(), written);
        // The expected text already tells whether the time is UTC, so the rows need no column for
        // it.
        QCOMPARE(dt->isUtc(), written.endsWith('Z'));
        // The written form has to be readable again and give an equal value, including whether it
        // is UTC.
        QCOMPARE(DateTime::parse(dt->toIso8601()), dt);
    }

    void dateTimeRejected_data()
    {
        QTest::addColumn<QString>("text");
        // Covers wrong separators, single digits, impossible dates such as 29 February in 2025,
        // hour 24, a zone without a time, a fraction without seconds, incomplete offsets, stray
        // blanks and a seven-digit year. The last text has digits outside ASCII, so the conversion
        // below goes through UTF-8.
        for (const char *t : {"", "01/03/2025", "2025/03/01", "25-03-01", "2025-3-01", "2025-03-1",
                 "2025-13-01", "2025-00-10", "2025-02-29", "2025-04-31", "2025-03-01T25:00",
                 "2025-03-01T24:00", "2025-03-01T10:60", "2025-03-01T10:00:61", "2025-03-01T1", "2025-03-01T",
                 "2025-03-01Z", "2025-03-01 ", "2025-03-01T10:00:", "2025-03-01T10.5", "2025-03-01T10:00:00.",
                 "2025-03-01T10:00:00+5", "2025-03-01T10:00:00+05:3", "2025-03-01T10:00:00Zx", " 2025-03-01",
                 "2025-03-01T10:00:00 +0530 ", "1234567-01-01", "٢٠٢٥-03-01"})
            QTest::newRow(t) << QString::fromUtf8(t);
    }
    void dateTimeRejected()
    {
        QFETCH(QString, text);
        QVERIFY(!DateTime::parse(text));
        // The same text has to be refused through a record field as well, as a read error and not
        // as a null.
        QVERIFY(recordcases::readError<Probe>(withKey("at", text.toStdString()))
                    .contains("invalid date-time format"));
    }

    void dateTimeParts()
    {
        // Without a Z or an offset the time is local.
        const DateTime local = *DateTime::parse(QString("2025-03-01T18:30:05.250125"));
        QCOMPARE(local.year(), 2025);
        QCOMPARE(local.month(), 3);
        QCOMPARE(local.day(), 1);
        QCOMPARE(local.hour(), 18);
        QCOMPARE(local.minute(), 30);
        QCOMPARE(local.second(), 5);
        // The fraction .250125 is split in two: 250 milliseconds, and 125 microseconds that do not
        // include those milliseconds.
        QCOMPARE(local.millisecond(), 250);
        QCOMPARE(local.microsecond(), 125);
        QCOMPARE(local.toString(), QString("2025-03-01 18:30:05.250125"));
        QCOMPARE(local.toQDateTime().timeSpec(), Qt::LocalTime);
        // QDateTime has millisecond precision, so the 125 microseconds are lost on this way there
        // and back.
        QCOMPARE(
            DateTime::fromQDateTime(local.toQDateTime()).toIso8601(), QString("2025-03-01T18:30:05.250"));
        // Equality tells UTC from local, so toLocal() must bring back the kind of time as well as
        // the instant.
        QCOMPARE(local.toUtc().toLocal(), local);
        // An impossible day gives an empty result and does not roll over into March.
        QVERIFY(!DateTime::fromParts(2025, 2, 30));
    }

    // Plain-record tools: lenient and strict numbers, strict and lenient date-times.
    void plainTools_data()
    {
        QTest::addColumn<QString>("tool");
        QTest::addColumn<Json>("value");
        QTest::addColumn<QString>("result"); // "error" when the read fails
        QTest::newRow("lenient whole 7.9") << "whole" << Json(7.9) << "7";
        QTest::newRow("lenient whole 5") << "whole" << Json(5) << "5";
        QTest::newRow("lenient whole text") << "whole" << Json("5") << "error";
        QTest::newRow("lenient decimal 5") << "decimal" << Json(5) << "5.0";
        QTest::newRow("strict whole 5") << "strictWhole" << Json(5) << "5";
        // Parsed from text to get a floating-point 5.0; the strict whole reader refuses it for its
        // type, though nothing would be lost.
        QTest::newRow("strict whole 5.0") << "strictWhole" << Json::parse("5.0") << "error";
        QTest::newRow("strict decimal 5.0") << "strictDecimal" << Json::parse("5.0") << "5.0";
        QTest::newRow("strict decimal 5e0") << "strictDecimal" << Json::parse("5e0") << "5.0";
        QTest::newRow("strict decimal 5") << "strictDecimal" << Json(5) << "error";
        // Strict is about the number's type, not its presence: null reads as no value and not as
        // an error.
        QTest::newRow("strict null") << "strictDecimal" << Json() << "null";
        QTest::newRow("date-time") << "dateTime" << Json("2025-03-01") << "2025-03-01 00:00:00.000";
        QTest::newRow("date-time bad") << "dateTime" << Json("x") << "error";
        QTest::newRow("lenient date-time bad") << "lenientDateTime" << Json("x") << "null";
        QTest::newRow("lenient date-time number") << "lenientDateTime" << Json(1) << "null";
        // This text is also among the rejected date-times above; the lenient reader turns the
        // failure into null.
        QTest::newRow("lenient date-time") << "lenientDateTime" << Json("2025-03-01Z") << "null";
        QTest::newRow("text") << "text" << Json("t") << "t";
        QTest::newRow("text number") << "text" << Json(1) << "error";
    }
    void plainTools()
    {
        QFETCH(QString, tool);
        QFETCH(Json, value);
        QFETCH(QString, result);
        // The double braces make an object with the key "k", because the inner list is a pair that
        // starts with a string.
        const Json o = {{"k", value}};
        // Takes the optional that a tool returns and prints through the codec of its value type,
        // so a whole 5 shows as 5 and a decimal 5 as 5.0.
        const auto show = [](const auto &v) {
            return v ? kit::Codec<std::remove_cvref_t<decltype(*v)>>::text(*v) : QString("null");
        };
        QString got;
        try {
            if (tool == "whole")
                got = show(plain::wholeNumber(o, "k"));
            else if (tool == "decimal")
                got = show(plain::decimal(o, "k"));
            else if (tool == "strictWhole")
                got = show(plain::strictWholeNumber(o, "k"));
            else if (tool == "strictDecimal")
                got = show(plain::strictDecimal(o, "k"));
            else if (tool == "dateTime")
                got = show(plain::dateTime(o, "k"));
            else if (tool == "lenientDateTime")
                got = show(plain::lenientDateTime(o, "k"));
            else
                got = show(plain::text(o, "k"));
        } catch (const JsonReadError &) {
            // Only read errors become this text; an exception of another type escapes and fails
            // the test.
            got = "error";
        }
        QCOMPARE(got, result);
        // An absent key reads like null, not like an error.
        QCOMPARE(show(plain::decimal(o, "absent")), QString("null"));
    }

    void plainWritersAndNullObject()
    {
        Json o = Json::object();
        // put() writes an empty optional as null while putIfPresent() leaves the key out, so "a"
        // is expected below and "b" is not.
        plain::put(o, "a", std::optional<QString>());
        plain::putIfPresent(o, "b", std::optional<qint64>());
        plain::putIfPresent(o, "c", std::optional<double>(2));
        // The final true makes the time UTC, as the Z in the expected text shows.
        plain::put(o, "d", DateTime::fromParts(2025, 3, 1, 0, 0, 0, 0, true));
        QVERIFY(o == Json::parse(R"({"a": null, "c": 2.0, "d": "2025-03-01T00:00:00.000Z"})"));
        // Null stands for an empty object here, but a value of another type, such as an array, is
        // still refused.
        QVERIFY(plain::objectOrEmpty(Json(), "X") == Json::object());
        QVERIFY_THROWS_EXCEPTION(JsonReadError, plain::objectOrEmpty(Json::array(), "X"));
    }

    void jsonHashAgreesWithEquality_data()
    {
        QTest::addColumn<Json>("a");
        QTest::addColumn<Json>("b");
        QTest::addColumn<bool>("equal");
        // Numbers that compare equal must hash alike, whichever number type the Json value holds.
        QTest::newRow("int and float") << Json(1) << Json(1.0) << true;
        QTest::newRow("negative and float") << Json(-3) << Json(-3.0) << true;
        // Zero and minus zero are equal but have different bits, so a hash of the raw bits would
        // break the rule.
        QTest::newRow("zero and minus zero") << Json(0) << Json(-0.0) << true;
        // Parsing text stores 5 as unsigned, while the qint64 is stored as signed.
        QTest::newRow("unsigned and signed") << Json::parse("5") << Json(qint64(5)) << true;
        // A cast of 2^64-1 to a signed 64-bit number gives -1, so comparing after such a cast
        // would wrongly call these two equal.
        QTest::newRow("big unsigned") << Json(std::numeric_limits<quint64>::max()) << Json(-1) << false;
        QTest::newRow("fraction") << Json(1) << Json(1.5) << false;
        QTest::newRow("string and number") << Json("1") << Json(1) << false;
        // Key order is ignored at depth too, and 2 and 1 keep their keys; array order, in the next
        // row, does count.
        QTest::newRow("nested order")
            << Json::parse(R"([{"a": 1, "b": 2}])") << Json::parse(R"([{"b": 2, "a": 1.0}])") << true;
        QTest::newRow("array order") << Json::parse("[1, 2]") << Json::parse("[2, 1]") << false;
    }
    void jsonHashAgreesWithEquality()
    {
        QFETCH(Json, a);
        QFETCH(Json, b);
        QFETCH(bool, equal);
        QCOMPARE(jsonEquals(a, b), equal);
        // Asked both ways round, because the two sides may hold different number types and the
        // answer must not depend on which comes first.
        QCOMPARE(jsonEquals(b, a), equal);
        // Unequal values may share a hash, so nothing is asked of those rows.
        if (equal)
            QCOMPARE(jsonHash(a), jsonHash(b));
        // Two records read separately from the same JSON must collapse into one element, which
        // takes both std::hash and == to work. This does not depend on the row.
        std::unordered_set<Probe> set{Probe::fromJson(base()), Probe::fromJson(base())};
        QCOMPARE(set.size(), std::size_t(1));
    }
};

QTEST_GUILESS_MAIN(TestRecordKit)
#include "test_recordkit.moc"
