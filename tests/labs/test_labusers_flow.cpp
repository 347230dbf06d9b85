// The lab users page in the real window against the demo world: filter by a role, add a user
// with a generated password, edit the new user's phone and delete the user.

#include "labs/users/labusersscreenstate.h"

#include "secretscan.h"
#include "windowdriver.h"

#include <QQuickItem>
#include <QtTest>

using namespace halvo;

class LabUsersFlowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        test::prepareViewTest();
        QVERIFY(m_window.start());
    }

    void init()
    {
        QVERIFY(m_window.goAnew(QStringLiteral("/labs/lab_3f9a/users")));
        QVERIFY(m_window.item("usersList"));
        QTRY_COMPARE(total(), QStringLiteral("20 total users"));
    }

    void cleanup() { m_window.closePopups(); }

    void filterByRole()
    {
        QVERIFY(m_window.click("userFilterButton"));
        QVERIFY(m_window.item("UserFilter"));
        QVERIFY(m_window.click("userFilterOption:PHLEBOTOMIST"));
        QVERIFY(m_window.click("userFilterApply"));
        QTRY_COMPARE(total(), QStringLiteral("6 total users"));
        QCOMPARE(lastBody("POST").value("roles", Json()), Json({"PHLEBOTOMIST"}));
        QVERIFY(test::visibleItem(m_window.root(), "userFilterBadge"));

        QVERIFY(m_window.click("usersClearFilters"));
        QTRY_COMPARE(total(), QStringLiteral("20 total users"));
        QVERIFY(!lastBody("POST").contains("roles"));
    }

    // Added with a generated password, found by the search, its phone edited, then deleted.
    void addEditAndDeleteAUser()
    {
        QVERIFY(m_window.click("addUser"));
        QObject *dialog = m_window.popup("userFormDialog");
        QVERIFY(dialog);
        QVERIFY(m_window.type(input("userFirstName"), QStringLiteral("Meera")));
        QVERIFY(m_window.type(input("userLastName"), QStringLiteral("Iyer")));
        QVERIFY(m_window.type(input("userPhone"), QStringLiteral("9822233344")));
        QVERIFY(m_window.click("role:LAB_ASSISTANT"));
        QVERIFY(m_window.click("generatePassword"));
        const QString password = field("userPassword");
        test::registerSecret(password);
        QCOMPARE(password.size(), 10);
        QCOMPARE(field("userConfirmPassword"), password);

        QVERIFY(m_window.click("userFormSubmit"));
        QTRY_VERIFY(!test::popupOpened(dialog));
        waitIdle();
        const Json sent = lastBody("POST", QStringLiteral("/register"));
        QCOMPARE(sent.value("password", std::string()), password.toStdString());
        QCOMPARE(sent.value("roles", Json()), Json({"LAB_ASSISTANT"}));
        QTRY_COMPARE(total(), QStringLiteral("21 total users"));
        // The search narrows the list to the new user.
        QVERIFY(m_window.type(input("userSearch"), QStringLiteral("Meera")));
        QTRY_COMPARE(total(), QStringLiteral("1 total users"));
        waitIdle();
        QTRY_VERIFY(card(QStringLiteral("Meera Iyer")));
        QVERIFY(shows(card(QStringLiteral("Meera Iyer")), QStringLiteral("9822233344")));

        // The phone edited.
        QQuickItem *edited = card(QStringLiteral("Meera Iyer"));
        QVERIFY(edited);
        QVERIFY(m_window.click("editUser", edited));
        QVERIFY(dialog = m_window.popup("userFormDialog"));
        QCOMPARE(field("userFirstName"), QStringLiteral("Meera"));
        QVERIFY(m_window.type(input("userPhone"), QStringLiteral("9855566677")));
        QVERIFY(m_window.click("userFormSubmit"));
        QTRY_VERIFY(!test::popupOpened(dialog));
        waitIdle();
        QCOMPARE(lastBody("PUT").value("phone", std::string()), "9855566677");
        QTRY_VERIFY(shows(card(QStringLiteral("Meera Iyer")), QStringLiteral("9855566677")));

        // Deleted.
        QQuickItem *deleted = card(QStringLiteral("Meera Iyer"));
        QVERIFY(deleted);
        QVERIFY(m_window.click("deleteUser", deleted));
        QVERIFY(dialog = m_window.popup("userDeleteDialog"));
        QVERIFY(QMetaObject::invokeMethod(dialog->findChild<QObject *>("userDeleteConfirm"), "clicked"));
        QTRY_VERIFY(!card(QStringLiteral("Meera Iyer")));
        QTRY_COMPARE(total(), QStringLiteral("0 total users"));
        QVERIFY(m_window.click("userSearchClear"));
        QTRY_COMPARE(total(), QStringLiteral("20 total users"));
    }

private:
    using Json = nlohmann::ordered_json;

    // Until the page has no load or write running (its cards are those of the last answer).
    void waitIdle()
    {
        QQuickItem *page = test::findItem(m_window.root(), QStringLiteral("LabUsersScreen"));
        auto *users = page ? page->findChild<LabUsersScreenState *>() : nullptr;
        QVERIFY(users);
        QTRY_VERIFY(!users->loading() && !users->submitting());
        // No dialog still closing over the page.
        QTRY_VERIFY(!WidgetPresenterState::forWindow(&m_window.view())->open());
    }
    QString total()
    {
        QQuickItem *label = test::findItem(m_window.root(), QStringLiteral("usersTotal"));
        return label ? label->property("text").toString() : QString();
    }
    // The listed card of the user named `name`, or null.
    QQuickItem *card(const QString &name)
    {
        for (QQuickItem *card : test::visibleItems(m_window.root(), QStringLiteral("userCard"))) {
            QQuickItem *label = test::findItem(card, QStringLiteral("userName"));
            if (label && label->property("text").toString() == name)
                return card;
        }
        return nullptr;
    }
    static bool shows(QQuickItem *item, const QString &text)
    {
        if (!item)
            return false;
        for (QQuickItem *child : test::itemTree(item))
            if (child->isVisible() && child->property("text").toString() == text)
                return true;
        return false;
    }
    QString field(const char *name)
    {
        QQuickItem *input = m_window.item(QString::fromLatin1(name));
        return input ? input->property("text").toString() : QString();
    }
    // The text input of a form field (or the item itself when it is one).
    QQuickItem *input(const char *name)
    {
        QQuickItem *item = m_window.item(QString::fromLatin1(name));
        QQuickItem *input = item ? item->property("input").value<QQuickItem *>() : nullptr;
        return input ? input : item;
    }
    // The body of the last request with `method` (whose path holds `path`), or an empty object.
    Json lastBody(const char *method, const QString &path = QString())
    {
        const QList<test::RecordedRequest> requests = m_window.demo().server().requests();
        for (auto it = requests.rbegin(); it != requests.rend(); ++it)
            if (it->method == method && it->path.contains(path))
                return it->json();
        return Json::object();
    }

    test::WindowDriver m_window{QSize(1000, 700)};
};

HALVO_VIEW_TEST_MAIN(LabUsersFlowTest)
#include "test_labusers_flow.moc"
