// Stored files, invoices, lab reports and refunds.

#include "domain/reports.h"
#include "recordcases.h"

#include <QTest>

using namespace halvo;
using recordcases::roundTrip;

namespace {

// Reads as the smallest valid file. The size is given as 2048.0 on purpose: it has a fraction part
// but a whole value, and fileOut expects it back as 2048.
const char *fileIn
    = R"({"id":"f1","mime":"application/pdf","name":"r.pdf","path":"p/r.pdf","ext":"pdf","size":2048.0})";
// What fileIn becomes when written again: the five keys it leaves out (provider, url, formats,
// width, height) appear as null instead of being dropped.
const char *fileOut
    = R"({"id":"f1","mime":"application/pdf","name":"r.pdf","path":"p/r.pdf","provider":null,"url":null,
    "ext":"pdf","size":2048,"formats":null,"width":null,"height":null})";

// Wraps a record around fileIn or fileOut, so a row can nest the same file without repeating its
// text.
QByteArray with(const char *before, const char *inner, const char *after)
{
    // The first operand has to be a QByteArray, because two plain char pointers cannot be added.
    return QByteArray(before) + inner + after;
}

} // namespace

// Qt Test fills a table from roundTrips_data and then runs roundTrips once per row; the other two
// slots run once and check what a JSON comparison cannot show, such as equality and hash codes.
class TestReports : public QObject {
    Q_OBJECT

private slots:
    void roundTrips_data()
    {
        recordcases::addColumns();
        using recordcases::row;
        row("file minimal", "File", fileIn, fileOut);
        // Width 640.7 is cut to 640, not rounded to 641, and an empty formats list stays [] where
        // an absent one becomes null.
        row("file picture", "File",
            R"({"id":"f","mime":"image/png","name":"a.png","path":"a","ext":"png","size":1,"formats":[],
                "width":640.7,"height":480})",
            R"({"id":"f","mime":"image/png","name":"a.png","path":"a","provider":null,"url":null,"ext":"png","size":1,
                "formats":[],"width":640,"height":480})");
        // An expected text that starts with an exclamation mark is not JSON but the error the read
        // should give, here naming the key at fault.
        row("file without size", "File", R"({"id":"f","mime":"m","name":"n","path":"p","ext":"e"})",
            "!\"size\": a value is required");
        // For a bad list element the error gives the key and the zero-based position.
        row("file formats number", "File",
            R"({"id":"f","mime":"m","name":"n","path":"p","ext":"e","size":1,"formats":[1]})",
            "!\"formats\"[0]: expected a string");
        row("base64 empty", "FileBase64", R"({"mimeType":"application/pdf","base64":""})",
            R"({"mimeType":"application/pdf","base64":""})");
        row("invoice", "Invoice",
            with(R"({"id":"i1","entity":"LAB_ORDER","entityId":"o1","file":)", fileIn, "}"),
            with(R"({"id":"i1","entity":"LAB_ORDER","entityId":"o1","file":)", fileOut, "}"));
        row("invoice without file", "Invoice", R"({"id":"i1","entity":"LAB_ORDER","entityId":"o1"})",
            "!\"file\": a value is required");
        // The inner file has only an id, so the error has to name mime, a key of the file and not
        // of the invoice.
        row("invoice bad file", "Invoice", R"({"id":"i1","entity":"E","entityId":"o1","file":{"id":"f"}})",
            "!\"mime\"");
        // A time without a zone gains milliseconds but no Z, so it is not turned into UTC. The
        // absent items list is written as null.
        row("report", "LabReport",
            with(R"({"id":"r1","partial":true,"dateCreated":"2025-03-02T18:10:00","file":)", fileIn, "}"),
            with(R"({"id":"r1","file":)", fileOut,
                R"(,"items":null,"partial":true,"dateCreated":"2025-03-02T18:10:00.000"})"));
        // A flag that is left out is an error; it does not quietly count as false.
        row("report without partial", "LabReport", with(R"({"id":"r1","file":)", fileIn, "}"),
            "!\"partial\": a value is required");
        row("report item number", "LabReport",
            with(R"({"id":"r1","partial":false,"items":[3],"file":)", fileIn, "}"),
            "!\"items\"[0]: expected a string");
        // The integer 250 comes back as the decimal 250.0, and the optional keys are filled with
        // null.
        row("refund", "Refund", R"({"status":"PROCESSED","refundId":"rf1","amount":250})",
            R"({"refundId":"rf1","paymentId":null,"entity":null,"paymentGateway":null,"paymentOption":null,
                "status":"PROCESSED","amount":250.0,"checkoutOptions":null})");
        row("refund without amount", "Refund", R"({"status":"PROCESSED","refundId":"rf1"})",
            "!\"amount\": a value is required");
        row("refund options text", "Refund",
            R"({"status":"S","refundId":"r","amount":1,"checkoutOptions":"x"})",
            "!\"checkoutOptions\": expected a JSON object");
    }
    void roundTrips()
    {
        // These names must match the second column of the rows, since they decide which record
        // reads the input.
        recordcases::checkRow({{"File", roundTrip<File>()}, {"FileBase64", roundTrip<FileBase64>()},
            {"Invoice", roundTrip<Invoice>()}, {"LabReport", roundTrip<LabReport>()},
            {"Refund", roundTrip<Refund>()}});
    }

    void reportNamesAndNullLists()
    {
        const auto r
            = LabReport::fromJson(Json::parse(with(R"({"id":"r1","partial":true,"file":)", fileIn, "}")));
        // The JSON key is partial while the field, and the text from toString, say isPartial.
        QVERIFY(r->isPartial);
        QVERIFY(!r->items.has_value());
        QVERIFY(!r->dateCreated.has_value());
        QVERIFY(r.toString().contains(QLatin1String("isPartial: true")));
        const auto f = File::fromJson(Json::parse(fileIn));
        // A record rebuilt from its own fields must equal the one they came from.
        QCOMPARE(File(f.fields()), f);
        // This is a copy, so f keeps its absent formats. Setting an empty list must then make the
        // records unequal, as absent and empty are different values.
        FileFields empty = f.fields();
        empty.formats = List<QString>();
        QVERIFY(!(File(empty) == f));
    }

    void refundOptionsOrder()
    {
        // The two refunds differ only in the key order of checkoutOptions and in amount 1 against
        // 1.0.
        const auto a = Refund::fromJson(
            Json::parse(R"({"refundId":"r","status":"S","amount":1,"checkoutOptions":{"a":1,"b":{"c":2}}})"));
        const auto b = Refund::fromJson(Json::parse(
            R"({"refundId":"r","status":"S","amount":1.0,"checkoutOptions":{"b":{"c":2},"a":1}})"));
        QCOMPARE(a, b);
        // Equal records must hash alike, or a hashed container could hold both or fail to find one
        // by the other.
        QCOMPARE(a.hashCode(), b.hashCode());
    }
};

QTEST_GUILESS_MAIN(TestReports)
#include "test_reports.moc"
