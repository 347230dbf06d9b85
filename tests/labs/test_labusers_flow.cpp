// The lab users page in the real window against the demo world: filter by a role, add a user
// with a generated password, edit the new user's phone and delete the user.

#include "labs/users/labusersscreenstate.h"
#include "shell/feedback/widgetpresenterstate.h"
#include "shell/routing/router.h"

#include "demobackend.h"
#include "demosignin.h"
#include "loopbacksession.h"
#include "secretscan.h"
#include "viewtest.h"

#include <QQuickItem>
#include <QtTest>

using namespace halvo;

class LabUsersFlowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        test::prepareViewTest();
        m_session.useBaseUrl(m_demo.baseUrl());
        test::signInThroughLoginPage();
        QCOMPARE(m_view.loadRoot(), QString());
        QVERIFY(m_view.showExposed());
        QVERIFY(m_view.activate());
        Router::instance()->go(QStringLiteral("/labs/lab_3f9a/users"));
        QVERIFY(test::waitForItem(root(), "usersList", 10000));
        QTRY_COMPARE(total(), QStringLiteral("20 total users"));
    }

    void filterByRole()
    {
        click("userFilterButton");
        QVERIFY(test::waitForItem(root(), "UserFilter"));
        click("userFilterOption:PHLEBOTOMIST");
        click("userFilterApply");
        QTRY_COMPARE(total(), QStringLiteral("6 total users"));
        QCOMPARE(lastBody("POST").value("roles", Json()), Json({"PHLEBOTOMIST"}));
        QVERIFY(test::visibleItem(root(), "userFilterBadge"));

        click("usersClearFilters");
        QTRY_COMPARE(total(), QStringLiteral("20 total users"));
        QVERIFY(!lastBody("POST").contains("roles"));
    }

    void addWithAGeneratedPassword()
    {
        click("addUser");
        QObject *dialog = nullptr;
        QTRY_VERIFY(test::popupOpened(dialog = test::popupNamed(root(), "userFormDialog")));
        QVERIFY(type("userFirstName", QStringLiteral("Meera")));
        QVERIFY(type("userLastName", QStringLiteral("Iyer")));
        QVERIFY(type("userPhone", QStringLiteral("9822233344")));
        click("role:LAB_ASSISTANT");
        click("generatePassword");
        const QString password = field("userPassword");
        test::registerSecret(password);
        QCOMPARE(password.size(), 10);
        QCOMPARE(field("userConfirmPassword"), password);

        click("userFormSubmit");
        QTRY_VERIFY(!test::popupOpened(dialog));
        waitIdle();
        const Json sent = lastBody("POST", QStringLiteral("/register"));
        QCOMPARE(sent.value("password", std::string()), password.toStdString());
        QCOMPARE(sent.value("roles", Json()), Json({"LAB_ASSISTANT"}));
        QTRY_COMPARE(total(), QStringLiteral("21 total users"));
        // The search narrows the list to the new user.
        QVERIFY(type("userSearch", QStringLiteral("Meera")));
        QTRY_COMPARE(total(), QStringLiteral("1 total users"));
        waitIdle();
        QTRY_VERIFY(card(QStringLiteral("Meera Iyer")));
        QVERIFY(shows(card(QStringLiteral("Meera Iyer")), QStringLiteral("9822233344")));
    }

    void editThePhone()
    {
        clickIn(card(QStringLiteral("Meera Iyer")), "editUser");
        QObject *dialog = nullptr;
        QTRY_VERIFY(test::popupOpened(dialog = test::popupNamed(root(), "userFormDialog")));
        QCOMPARE(field("userFirstName"), QStringLiteral("Meera"));
        QVERIFY(type("userPhone", QStringLiteral("9855566677")));
        click("userFormSubmit");
        QTRY_VERIFY(!test::popupOpened(dialog));
        waitIdle();
        QCOMPARE(lastBody("PUT").value("phone", std::string()), "9855566677");
        QTRY_VERIFY(shows(card(QStringLiteral("Meera Iyer")), QStringLiteral("9855566677")));
    }

    void deleteTheUser()
    {
        clickIn(card(QStringLiteral("Meera Iyer")), "deleteUser");
        QObject *dialog = nullptr;
        QTRY_VERIFY(test::popupOpened(dialog = test::popupNamed(root(), "userDeleteDialog")));
        QVERIFY(QMetaObject::invokeMethod(dialog->findChild<QObject *>("userDeleteConfirm"), "clicked"));
        QTRY_VERIFY(!card(QStringLiteral("Meera Iyer")));
        QTRY_COMPARE(total(), QStringLiteral("0 total users"));
        click("userSearchClear");
        QTRY_COMPARE(total(), QStringLiteral("20 total users"));
    }

private:
    using Json = nlohmann::ordered_json;

    QQuickItem *root() { return m_view.contentItem(); }
    // Until the page has no load or write running (its cards are those of the last answer).
    void waitIdle()
    {
        QQuickItem *page = test::findItem(root(), QStringLiteral("LabUsersScreen"));
        auto *users = page ? page->findChild<LabUsersScreenState *>() : nullptr;
        QVERIFY(users);
        QTRY_VERIFY(!users->loading() && !users->submitting());
        // No dialog still closing over the page.
        QTRY_VERIFY(!WidgetPresenterState::forWindow(&m_view)->open());
    }
    QString total()
    {
        QQuickItem *label = test::findItem(root(), QStringLiteral("usersTotal"));
        return label ? label->property("text").toString() : QString();
    }
    QList<QQuickItem *> cards() { return test::visibleItems(root(), QStringLiteral("userCard")); }
    // The listed card of the user named `name`, or null.
    QQuickItem *card(const QString &name)
    {
        for (QQuickItem *card : cards()) {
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
        QQuickItem *input = test::waitForItem(root(), QString::fromLatin1(name));
        return input ? input->property("text").toString() : QString();
    }
    bool type(const char *name, const QString &text)
    {
        // A form field types into its text input.
        QQuickItem *item = test::waitForItem(root(), QString::fromLatin1(name));
        QQuickItem *input = item ? item->property("input").value<QQuickItem *>() : nullptr;
        return item && test::typeInto(m_view, input ? input : item, text);
    }
    void click(const char *name)
    {
        QQuickItem *item = test::waitForItem(root(), QString::fromLatin1(name));
        QVERIFY2(item, name);
        test::clickItem(m_view, item);
    }
    void clickIn(QQuickItem *parent, const char *name)
    {
        QVERIFY(parent);
        QQuickItem *item = test::findItem(parent, QString::fromLatin1(name));
        QVERIFY2(item, name);
        test::clickItem(m_view, item);
    }
    // The body of the last request with `method` (whose path holds `path`), or an empty object.
    Json lastBody(const char *method, const QString &path = QString())
    {
        const QList<test::RecordedRequest> requests = m_demo.server().requests();
        for (auto it = requests.rbegin(); it != requests.rend(); ++it)
            if (it->method == method && it->path.contains(path))
                return it->json();
        return Json::object();
    }

    test::DemoBackend m_demo;
    test::LoopbackSession m_session;
    test::ViewWindow m_view;
};

HALVO_VIEW_TEST_MAIN(LabUsersFlowTest)
#include "test_labusers_flow.moc"
