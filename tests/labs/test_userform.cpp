// The staff account form: the rules by mode, the roles as an ordered set, the user map and its
// order, the identifier line and the generated password.

#include "backend/helpers/validationhelper.h"
#include "labs/users/userformstate.h"

#include "secretscan.h"

#include <QtTest>

#include <nlohmann/json.hpp>

using namespace halvo;

namespace {

// Offers two roles and leaves out PHLEBOTOMIST on purpose for these tests: editedUser() holds that
// role, which gives the case of a role without an option.
List<EntityOption> roleOptions()
{
    return List<EntityOption>({EntityOption::fromJson(
        Json::parse(R"({"name":"roles","options":[{"label":"Lab Admin","value":"LAB_ADMIN"},)"
                    R"({"label":"Technician","value":"TECHNICIAN"}]})"))});
}

// Has no e-mail, so a test that needs one sets it on the form.
User editedUser()
{
    return User::fromJson(Json::parse(R"({"id":"usr_7","firstName":"Ravi","lastName":"Kumar",)"
                                      R"("phone":"9900112233","roles":["PHLEBOTOMIST"]})"));
}

} // namespace

// A UserFormState built with a user is in edit mode, one built with std::nullopt is in create
// mode. The tests fill it through its setters and toggles, then read the outcome of submitForm,
// the map from userMap or the generated password. The last test calls the static generator without
// a form.
class UserFormTest : public QObject {
    Q_OBJECT

private slots:
    // Which fields fail on submit, by mode; nothing is handed over unless all pass with a role.
    void rules_data()
    {
        QTest::addColumn<bool>("edit");
        // Six entries a row, read by position in rules(), so their order is fixed. The errors
        // below have five, because the last name has no error to report.
        QTest::addColumn<QStringList>("fields"); // first|last|email|phone|password|confirm
        QTest::addColumn<bool>("role");
        QTest::addColumn<QStringList>("errors"); // first|email|phone|password|confirm
        QTest::addColumn<bool>("handed");
        const QString good = QStringLiteral("Abcdef1!");
        QTest::newRow("create, all empty, no role")
            << false << QStringList{"", "", "", "", "", ""} << false
            << QStringList{"First Name is required", "", "Phone is required", "Password is required",
                   "Confirm Password is required"}
            << false;
        // Every field passes, so the missing role alone stops the submit, and it shows in
        // roleError instead of in a field's error.
        QTest::newRow("create, valid, no role") << false << QStringList{"A", "", "", "9876543210", good, good}
                                                << false << QStringList{"", "", "", "", ""} << false;
        // "Abcdefgh!" has capitals, small letters and a sign but no digit, so the digit rule is
        // the one reported. The e-mail text is taken from the helper itself; the dereference
        // relies on it rejecting "x@".
        QTest::newRow("create, bad e-mail, phone, weak password, mismatch")
            << false << QStringList{"A", "", "x@", "12345", "Abcdefgh!", "other"} << true
            << QStringList{"", *ValidationHelper::validateEmail("x@"), "Enter a valid Indian phone number",
                   "Must contain at least one number", "Passwords do not match"}
            << false;
        // Three spaces count as empty, so the required rule looks at the trimmed name.
        QTest::newRow("create, blank first name")
            << false << QStringList{"   ", "", "", "9876543210", good, good} << true
            << QStringList{"First Name is required", "", "", "", ""} << false;
        QTest::newRow("create, valid") << false << QStringList{"A", "", "", "9876543210", good, good} << true
                                       << QStringList{"", "", "", "", ""} << true;
        // An edit may leave both password fields empty, whereas the first row shows that creating
        // an account requires them.
        QTest::newRow("edit, no passwords") << true << QStringList{"A", "", "", "9876543210", "", ""} << true
                                            << QStringList{"", "", "", "", ""} << true;
        QTest::newRow("edit, weak password, empty confirmation")
            << true << QStringList{"A", "", "", "9876543210", "weak", ""} << true
            << QStringList{"", "", "", "", ""} << true;
        QTest::newRow("edit, differing confirmation")
            << true << QStringList{"A", "", "", "9876543210", "weak", "other"} << true
            << QStringList{"", "", "", "", "Passwords do not match"} << false;
    }
    void rules()
    {
        QFETCH(bool, edit);
        QFETCH(QStringList, fields);
        QFETCH(bool, role);
        QFETCH(QStringList, errors);
        QFETCH(bool, handed);
        UserFormState form(edit ? std::optional(editedUser()) : std::nullopt, roleOptions());
        // Empties the role set so that both modes start alike and the "role" column alone decides
        // whether one is chosen.
        if (edit)
            form.toggleRole(QStringLiteral("PHLEBOTOMIST")); // the user's own role, deselected
        form.setFirstName(fields[0]);
        form.setLastName(fields[1]);
        form.setEmail(fields[2]);
        form.setPhone(fields[3]);
        form.setPassword(fields[4]);
        form.setConfirmPassword(fields[5]);
        test::registerSecret(QStringLiteral("Abcdef1!"));
        if (role)
            form.toggleRole(QStringLiteral("LAB_ADMIN"));
        int calls = 0;
        // Counts the calls, so the test can tell that a passing form is handed over exactly once
        // and a failing one not at all.
        form.setSubmitAction([&](const Json &) {
            ++calls;
        });
        QCOMPARE(form.submitForm(), handed);
        QCOMPARE(calls, handed ? 1 : 0);
        // The extra parentheses keep the commas of the braced list from being read as separate
        // macro arguments.
        QCOMPARE((QStringList{form.firstNameError(), form.emailError(), form.phoneError(),
                     form.passwordError(), form.confirmPasswordError()}),
            errors);
        QCOMPARE(form.roleError(), !role);
        if (!role) {
            // Choosing a role takes the error away at once, without another submit.
            form.toggleRole(QStringLiteral("TECHNICIAN"));
            QVERIFY(!form.roleError());
        }
    }

    // Keys in order, names trimmed, the password as typed; in edit mode a role no option carries
    // stays ahead of later choices.
    void userMap()
    {
        UserFormState form(editedUser(), roleOptions());
        QCOMPARE(form.title(), QStringLiteral("Edit User"));
        QCOMPARE(form.submitLabel(), QStringLiteral("Update User"));
        QCOMPARE(form.userIdentifier(), QStringLiteral("Ravi Kumar"));
        form.toggleRole(QStringLiteral("TECHNICIAN"));
        form.setFirstName(QStringLiteral("  Ravi "));
        form.setEmail(QStringLiteral(" ravi@lab.test "));
        form.setPassword(QStringLiteral(" Pass word1! "));
        test::registerSecret(QStringLiteral(" Pass word1! "));
        // Compared as text, so the order of the keys counts too. The last name and phone come from
        // the user unchanged, and the e-mail loses its outer spaces like the names. PHLEBOTOMIST
        // was there first, so TECHNICIAN follows it.
        QCOMPARE(QString::fromStdString(form.userMap().dump()),
            QStringLiteral(
                R"({"id":"usr_7","firstName":"Ravi","lastName":"Kumar","email":"ravi@lab.test",)"
                R"("phone":"9900112233","roles":["PHLEBOTOMIST","TECHNICIAN"],"password":" Pass word1! "})"));
        QCOMPARE(form.roleChips().size(), 2); // no chip for the user's own role
        QVERIFY(form.roleChips().at(1).selected);

        // A user with nothing but an id: no name and no e-mail to show, so the identifier line
        // falls back to "New User" even in edit mode.
        UserFormState blank(User::fromJson(Json::parse(R"({"id":"u"})")), {});
        QCOMPARE(blank.userIdentifier(), QStringLiteral("New User"));
        // at() throws on a missing key, so this proves that "password" is in the map with a null
        // value, not left out. The same holds for "id" below.
        QCOMPARE(blank.userMap().at("password"), nullptr);
        QVERIFY(!blank.hasRoleOptions());
        UserFormState created(std::nullopt, roleOptions());
        QCOMPARE(created.userMap().at("id"), nullptr);
        QCOMPARE(created.title(), QStringLiteral("Add New User"));
        created.setEmail(QStringLiteral("a@b.test"));
        // Without a name the e-mail identifies the account.
        QCOMPARE(created.userIdentifier(), QStringLiteral("a@b.test"));
    }

    // Many draws: ten characters of the alphabet, passing the rule, both fields equal, the hiding
    // flags kept.
    void generatedPasswords()
    {
        const QString alphabet = QString::fromLatin1(UserFormState::passwordAlphabet);
        // The size ties in with the rejection test below: 216 is 3 × 72, the largest multiple of
        // 72 that fits in a byte, so the bytes below it spread evenly over the characters.
        QCOMPARE(alphabet.size(), 72);
        UserFormState form(std::nullopt, roleOptions());
        // Makes the two flags differ before the draws. A fill that set both the same way, shown or
        // hidden, would then fail one of the two checks at the end.
        form.togglePasswordHidden();
        // The passwords are random, so a rule broken now and then would slip past a single draw.
        for (int i = 0; i < 500; ++i) {
            form.fillGeneratedPassword();
            const QString p = form.password();
            test::registerSecret(p);
            QCOMPARE(p.size(), 10);
            for (QChar c : p)
                QVERIFY(alphabet.contains(c));
            QCOMPARE(ValidationHelper::validatePassword(p), std::nullopt);
            QCOMPARE(form.confirmPassword(), p);
        }
        QVERIFY(!form.passwordHidden());
        QVERIFY(form.confirmPasswordHidden());
    }

    // Bytes of 216 and more are thrown away; a draw that fails the rule is drawn again.
    void rejectionSampling()
    {
        // 'a' ten times fails the rule; then bytes 255 (dropped), 26 'A', 52 '0', 62 '!', 0 'a'...
        QList<int> bytes(10, 0);
        // 216 is the first value to be dropped, and 72 wraps round to 'a' again. After the two
        // dropped bytes come 'A', '0', '!', six times 'a' and the 'a' from 72: ten characters.
        bytes << 255 << 216 << 26 << 52 << 62 << 0 << 0 << 0 << 0 << 0 << 0 << 72;
        int next = 0;
        // The generator takes its bytes from a callable, so a fixed sequence can stand in for
        // chance and the result can be worked out by hand.
        const QString p = UserFormState::generatePassword([&]() -> quint8 {
            return quint8(bytes.at(next++ % bytes.size()));
        });
        QCOMPARE(p, QStringLiteral("A0!aaaaaaa"));
        // Ten bytes for the failed draw, two dropped and ten kept. A higher count would mean that
        // bytes were wasted, a lower one that something was not rejected.
        QCOMPARE(next, 22);
    }
};

QTEST_MAIN(UserFormTest)
#include "test_userform.moc"
