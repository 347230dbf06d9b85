// The staff card's decisions: name, initials, contact line, role and status chips, the status
// colours, the buttons by capability and the delete confirmation's answer.

#include "labs/users/usercard.h"
#include "shell/theme/fixedcolors.h"
#include "shell/theme/semanticcolors.h"

#include <QtTest>

#include <nlohmann/json.hpp>

using namespace halvo;

namespace {

// Turns a row's JSON text into a User through User::fromJson, so a row spells out just the fields
// its case is about and the rest stay as absent as they would be in a real record.
User userFrom(const QByteArray &json)
{
    Json j = Json::parse(json.toStdString());
    // None of the rows here carries an "id", so each user gets "u1"; a row that did bring one
    // would keep it.
    if (!j.contains("id"))
        j["id"] = "u1";
    return User::fromJson(j);
}

} // namespace

// The slots call the card's static decisions and UserCardModel::of directly, so no card has to be
// shown. A slot with a "_data" twin runs once for each row of that twin; deleteConfirmation has
// none and runs once. Users come from userFrom, and the theme colours are passed in, so the
// outcome does not hang on a current theme.
class UserCardTest : public QObject {
    Q_OBJECT

private slots:
    void names_data()
    {
        // Row values are streamed in the order of these columns, and names() fetches them by the
        // same name and type. A renamed or retyped column therefore has to change in both slots.
        QTest::addColumn<QByteArray>("user");
        QTest::addColumn<QString>("fullName");
        QTest::addColumn<QString>("initials");
        QTest::newRow("two words") << QByteArray(R"({"name":"ravi kumar"})") << "ravi kumar"
                                   << "RK";
        QTest::newRow("one word") << QByteArray(R"({"name":"anita"})") << "anita"
                                  << "A";
        // Two letters at most, taken from the first two words and not from the first and the last:
        // "Sri Devi Rao" gives "SD", not "SR".
        QTest::newRow("three words") << QByteArray(R"({"name":"Sri Devi Rao"})") << "Sri Devi Rao"
                                     << "SD";
        // The full name comes back exactly as stored, spaces included, while the initials skip the
        // blank pieces between words.
        QTest::newRow("spaces between and before")
            << QByteArray(R"({"name":"  meera   iyer"})") << "  meera   iyer"
            << "MI";
        // The two functions part ways here: a name of three spaces is not empty, so fullName
        // returns it, but it has no word to take a letter from, so initials goes on to firstName
        // and lastName.
        QTest::newRow("spaces only: the names")
            << QByteArray(R"({"name":"   ","firstName":"kiran","lastName":"rao"})") << "   "
            << "KR";
        QTest::newRow("no name: first and last")
            << QByteArray(R"({"firstName":"kiran","lastName":"rao"})") << "kiran rao"
            << "KR";
        // An empty name counts as no name, and the absent last name leaves no trailing space
        // behind "kiran".
        QTest::newRow("empty name, first only") << QByteArray(R"({"name":"","firstName":"kiran"})") << "kiran"
                                                << "K";
        // The e-mail serves the initials alone; the full name stays empty.
        QTest::newRow("only an e-mail") << QByteArray(R"({"email":"lab@x.test"})") << ""
                                        << "L";
        // The last resort when there is no name and no e-mail, so the initials are never an empty
        // string.
        QTest::newRow("nothing") << QByteArray(R"({"lastName":""})") << ""
                                 << "?";
    }
    void names()
    {
        QFETCH(QByteArray, user);
        QFETCH(QString, fullName);
        QFETCH(QString, initials);
        const User u = userFrom(user);
        QCOMPARE(UserCard::fullName(u), fullName);
        QCOMPARE(UserCard::initials(u), initials);
    }

    void chips_data()
    {
        QTest::addColumn<QByteArray>("user");
        QTest::addColumn<QString>("contact");
        QTest::addColumn<QString>("contactIcon");
        QTest::addColumn<QStringList>("roles");
        QTest::addColumn<QString>("status");
        // With both contacts present the e-mail wins and the icon follows it. Role codes pass
        // through in their order, and the status is put in upper case.
        QTest::newRow("e-mail first") << QByteArray(
            R"({"email":"a@x.test","phone":"9876543210","roles":["LAB_ADMIN","PHLEBOTOMIST"],)"
            R"("status":"active"})") << "a@x.test"
                                      << "mail" << QStringList{"LAB_ADMIN", "PHLEBOTOMIST"} << "ACTIVE";
        // An empty e-mail counts as none. Without a "roles" list the single "roleLabel" becomes
        // the only chip.
        QTest::newRow("phone without e-mail") << QByteArray(
            R"({"email":"","phone":"9876543210","roleLabel":"Technician","status":"Suspended"})")
                                              << "9876543210"
                                              << "phone" << QStringList{"Technician"} << "SUSPENDED";
        // An empty roles list still yields one chip, and a missing status still yields a text, so
        // neither place on the card is left blank.
        QTest::newRow("no contact, no role") << QByteArray(R"({"roles":[]})") << "No contact"
                                             << "phone" << QStringList{"Unknown"} << "UNKNOWN";
    }
    void chips()
    {
        QFETCH(QByteArray, user);
        QFETCH(QString, contact);
        QFETCH(QString, contactIcon);
        QFETCH(QStringList, roles);
        QFETCH(QString, status);
        const UserCardModel card = UserCardModel::of(userFrom(user), false, false, lightThemeColors());
        QCOMPARE(card.contact, contact);
        QCOMPARE(card.contactIcon, contactIcon);
        QCOMPARE(card.roles, roles);
        QCOMPARE(card.status, status);
    }

    void statusColors_data()
    {
        QTest::addColumn<QVariant>("status"); // null: none
        QTest::addColumn<QString>("color");
        QTest::newRow("active") << QVariant("active") << "success";
        QTest::newRow("ACTIVE") << QVariant("ACTIVE") << "success";
        QTest::newRow("pending verification") << QVariant("Pending Verification") << "warning";
        // Case is ignored but an underscore is not read as a space, so this spelling misses the
        // row above and falls through to the neutral colour.
        QTest::newRow("PENDING_VERIFICATION is not") << QVariant("PENDING_VERIFICATION") << "neutral";
        QTest::newRow("suspended") << QVariant("SUSPENDED") << "error";
        QTest::newRow("archived") << QVariant("archived") << "muted";
        // A QVariant holding nullptr reports isNull(), which statusColors() turns into
        // std::nullopt.
        QTest::newRow("none") << QVariant::fromValue(nullptr) << "neutral";
    }
    void statusColors()
    {
        QFETCH(QVariant, status);
        QFETCH(QString, color);
        // Each row runs against both themes, so a colour taken from the wrong one fails.
        for (const SemanticColors *colors : {&lightThemeColors(), &darkThemeColors()}) {
            const std::optional<QString> s
                = status.isNull() ? std::nullopt : std::optional(status.toString());
            // Four names are looked up in the theme under test. Anything else, "neutral" included,
            // means the fixed blue-grey, which is the same in both themes.
            const QColor want = color == u"success" ? colors->success
                : color == u"warning"               ? colors->warning
                : color == u"error"                 ? colors->error
                : color == u"muted"                 ? colors->textMuted
                                                    : FixedColors::blueGrey;
            QCOMPARE(UserCard::getStatusColor(s, *colors), want);
        }
    }

    void buttonsByFlags_data()
    {
        QTest::addColumn<bool>("edit");
        QTest::addColumn<bool>("remove");
        // Expected to be true as soon as either flag is, since one button is enough to need the
        // row of actions.
        QTest::addColumn<bool>("actions");
        QTest::newRow("neither") << false << false << false;
        QTest::newRow("edit") << true << false << true;
        QTest::newRow("delete only") << false << true << true;
        QTest::newRow("both") << true << true << true;
    }
    void buttonsByFlags()
    {
        QFETCH(bool, edit);
        QFETCH(bool, remove);
        QFETCH(bool, actions);
        const UserCardModel card
            = UserCardModel::of(userFrom(R"({"name":"A B"})"), edit, remove, lightThemeColors());
        QCOMPARE(card.canEdit, edit);
        QCOMPARE(card.canDelete, remove);
        QCOMPARE(card.showsActions, actions);
    }

    // Only "Delete" (true) runs the delete; "Cancel" (false) and a tap outside (none) do not.
    void deleteConfirmation()
    {
        // The user has no "name", so the message has to go through the same fallback as fullName:
        // first and last name joined by one space.
        QCOMPARE(UserCard::deleteMessage(userFrom(R"({"firstName":"Ravi","lastName":"Kumar"})")),
            QStringLiteral("Are you sure you want to delete Ravi Kumar?"));
        QVERIFY(UserCard::confirmsDelete(QVariant(true)));
        QVERIFY(!UserCard::confirmsDelete(QVariant(false)));
        QVERIFY(!UserCard::confirmsDelete(std::nullopt));
        // QVariant::toBool() would turn this text into true, so the check holds confirmsDelete to
        // a real bool and not to anything convertible.
        QVERIFY(!UserCard::confirmsDelete(QVariant(QStringLiteral("true"))));
    }
};

QTEST_MAIN(UserCardTest)
#include "test_usercard.moc"
