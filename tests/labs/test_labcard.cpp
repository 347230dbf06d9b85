// The lab card's decisions: the status chip, the contact and address rules, the document count
// and the logo.

#include "labs/labcard.h"
#include "shell/theme/semanticcolors.h"

#include <QtTest>

#include <nlohmann/json.hpp>

using namespace halvo;

namespace {

// Builds the lab through the same reader that server answers go through, so a key left out of the
// text becomes a missing field and not an empty one.
Lab labFrom(const char *json)
{
    return Lab::fromJson(Json::parse(json));
}

} // namespace

// Works on plain values without a window: a lab goes in as JSON, and the card's texts, colours and
// flags are compared.
class LabCardTest : public QObject {
    Q_OBJECT

private slots:
    void statusChip_data()
    {
        // A QVariant column can hold both a text and the absence of one, which the rules treat
        // differently.
        QTest::addColumn<QVariant>("status"); // null: no status
        QTest::addColumn<bool>("light");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("color"); // a token of the set or a fixed colour
        // Wraps a null pointer so that isNull() is true; an empty string would reach the rules as
        // a status that is present.
        const QVariant none = QVariant::fromValue(nullptr);
        QTest::newRow("active") << QVariant("ACTIVE") << true << "Active"
                                << "success";
        QTest::newRow("active in lower case") << QVariant("active") << true << "Active"
                                              << "success";
        QTest::newRow("inactive light") << QVariant("INACTIVE") << true << "Inactive"
                                        << "#9e9e9e";
        // The greys and browns depend on the light flag instead of the colour set: #9e9e9e on
        // light becomes #bdbdbd on dark.
        QTest::newRow("inactive dark") << QVariant("INACTIVE") << false << "Inactive"
                                       << "#bdbdbd";
        QTest::newRow("pending") << QVariant("PENDING_VERIFICATION") << true << "Pending"
                                 << "warning";
        QTest::newRow("in progress") << QVariant("VERIFICATION_IN_PROGRESS") << true << "In Progress"
                                     << "info";
        QTest::newRow("failed in lower case") << QVariant("verification_failed") << true << "Failed"
                                              << "error";
        QTest::newRow("archived light") << QVariant("ARCHIVE") << true << "Archived"
                                        << "#795548";
        QTest::newRow("archived dark") << QVariant("Archive") << false << "Archived"
                                       << "#a1887f";
        // An unknown status keeps its own spelling as the label and takes the same grey as an
        // inactive lab.
        QTest::newRow("unknown, as received") << QVariant("On_Hold") << true << "On_Hold"
                                              << "#9e9e9e";
        // One letter more than the known ARCHIVE, so it falls to the unknown case: the whole word
        // has to match, not its beginning.
        QTest::newRow("unknown dark") << QVariant("ARCHIVED") << false << "ARCHIVED"
                                      << "#bdbdbd";
        // Empty text is an unknown status and gives an empty label, while a missing status in the
        // next row reads "Inactive".
        QTest::newRow("empty text") << QVariant("") << true << ""
                                    << "#9e9e9e";
        QTest::newRow("no status") << none << true << "Inactive"
                                   << "#9e9e9e";
    }
    void statusChip()
    {
        QFETCH(QVariant, status);
        QFETCH(bool, light);
        QFETCH(QString, label);
        QFETCH(QString, color);
        const SemanticColors &colors = light ? lightThemeColors() : darkThemeColors();
        // Turns the null variant back into an absent status, keeping "" and no status apart up to
        // the call.
        const std::optional<QString> code = status.isNull() ? std::nullopt : std::optional(status.toString());
        const LabStatusChip chip = LabStatusChip::of(code, light, colors);
        QCOMPARE(chip.label, label);
        // Fits the rows with a hex value as it stands. For the four token names the chain below
        // replaces it with the theme's colour, so the test does not repeat the theme's values.
        QColor want(color);
        if (color == u"success")
            want = colors.success;
        else if (color == u"warning")
            want = colors.warning;
        else if (color == u"info")
            want = colors.info;
        else if (color == u"error")
            want = colors.error;
        QCOMPARE(chip.color, want);
    }

    void address_data()
    {
        QTest::addColumn<QByteArray>("address"); // JSON; null: no address
        QTest::addColumn<QString>("line");
        // Street, city and state make up the line; the country and the pin code are given here but
        // do not appear.
        QTest::newRow("all three") << QByteArray(
            R"({"address1":"12 MG Road","city":"Bengaluru","state":"Karnataka","country":"IN","pinCode":"560001"})")
                                   << "12 MG Road, Bengaluru, Karnataka";
        QTest::newRow("no city") << QByteArray(
            R"({"address1":"12 MG Road","state":"KA","country":"IN","pinCode":"1"})")
                                 << "12 MG Road, KA";
        // An empty part is skipped like a missing one, so no doubled comma is left: "A" and "KA"
        // give "A, KA".
        QTest::newRow("empty city") << QByteArray(
            R"({"address1":"A","city":"","state":"KA","country":"","pinCode":""})")
                                    << "A, KA";
        QTest::newRow("only the state")
            << QByteArray(R"({"address1":"","state":"Karnataka","country":"","pinCode":""})") << "Karnataka";
        // Country and pin code alone do not count as an address, so the placeholder is shown.
        QTest::newRow("nothing left")
            << QByteArray(R"({"address1":"","city":"","state":"","country":"IN","pinCode":"560001"})")
            << "Not provided";
        QTest::newRow("no address") << QByteArray("null") << "Not provided";
    }
    void address()
    {
        QFETCH(QByteArray, address);
        QFETCH(QString, line);
        const Json json = Json::parse(address.constData());
        // The text "null" parses to a JSON null, which stands for a lab without any address and
        // must not reach Address::fromJson.
        const std::optional<Address> value
            = json.is_null() ? std::nullopt : std::optional(Address::fromJson(json));
        QCOMPARE(LabCardRules::formatAddress(value), line);
    }

    // A missing e-mail or phone reads "Not provided"; an empty one stays empty.
    void contactRows()
    {
        // Gives just the name and the active flag, so the e-mail, phone and address are all
        // missing.
        const LabCardModel missing
            = LabCardModel::of(labFrom(R"({"name":"A","active":true})"), true, lightThemeColors());
        QCOMPARE(missing.email, QStringLiteral("Not provided"));
        QCOMPARE(missing.phone, QStringLiteral("Not provided"));
        QCOMPARE(missing.address, QStringLiteral("Not provided"));
        const LabCardModel empty = LabCardModel::of(
            labFrom(R"({"name":"A","active":true,"email":"","phone":""})"), true, lightThemeColors());
        QCOMPARE(empty.email, QString());
        QCOMPARE(empty.phone, QString());
        const LabCardModel given = LabCardModel::of(
            labFrom(R"({"name":"A","active":true,"email":"a@lab.example","phone":"9845012001"})"), true,
            lightThemeColors());
        QCOMPARE(given.email, QStringLiteral("a@lab.example"));
        QCOMPARE(given.phone, QStringLiteral("9845012001"));
    }

    void documents_data()
    {
        QTest::addColumn<QByteArray>("documents");
        QTest::addColumn<QString>("footer");
        // The document is unverified yet still counted, so the footer tells how many there are,
        // not how many were checked.
        const QByteArray one = R"({"fileId":"f1","verified":false})";
        QTest::newRow("none") << QByteArray("null") << "";
        QTest::newRow("empty list") << QByteArray("[]") << "";
        // One document takes the singular, and the next row the plural; zero gives no text at all.
        QTest::newRow("one") << "[" + one + "]"
                             << "1 document";
        QTest::newRow("three") << "[" + one + "," + one + "," + one + "]"
                               << "3 documents";
    }
    void documents()
    {
        QFETCH(QByteArray, documents);
        QFETCH(QString, footer);
        Json lab = {{"name", "A"}, {"active", true}};
        // The first row stores a JSON null and the second an empty list; both have to end in the
        // same empty footer.
        lab["documents"] = Json::parse(documents.constData());
        const LabCardModel card = LabCardModel::of(Lab::fromJson(lab), true, lightThemeColors());
        QCOMPARE(card.documents, footer);
        // The flag has to agree with the text, so a card never shows an empty footer or hides a
        // count.
        QCOMPARE(card.showsFooter, !footer.isEmpty());
    }

    void logo()
    {
        const LabCardModel none
            = LabCardModel::of(labFrom(R"({"name":"A","active":true})"), true, lightThemeColors());
        QVERIFY(!none.hasLogo);
        const LabCardModel empty = LabCardModel::of(
            labFrom(R"({"name":"A","active":true,"logoPath":""})"), true, lightThemeColors());
        // An empty path counts as no logo, unlike an empty e-mail or phone, which is shown as
        // given.
        QVERIFY(!empty.hasLogo);
        const LabCardModel given = LabCardModel::of(
            labFrom("{\"name\":\"A\",\"active\":true,\"logoPath\":\"http://127.0.0.1:9/logo.svg\"}"), true,
            lightThemeColors());
        QVERIFY(given.hasLogo);
        QCOMPARE(given.logo, QUrl(QStringLiteral("http://127.0.0.1:9/logo.svg")));
        // The icon is set even when the lab has a logo, so code using the card can rely on it in
        // either case.
        QVERIFY(given.labIcon.isGlyph());
    }
};

// Supplies main() with a GUI application object; the moc include after it is needed because the
// Q_OBJECT class is defined in a source file.
QTEST_MAIN(LabCardTest)
#include "test_labcard.moc"
