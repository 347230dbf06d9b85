// Each account of the demo world is served what its role holds and refused the rest: every kind
// of guarded route, read and write, for the administrator, the lab assistant, the phlebotomist,
// the field technician and the pathologist answers the route's own answer or the platform's
// refusal (403 and why). The field agents' lists hold their own orders only, and another agent's
// order is refused to them.

#include "demobackend.h"

#include <QDate>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QTest>

#include <nlohmann/json.hpp>

using Json = nlohmann::ordered_json;
using halvo::test::DemoBackend;

namespace {

const QString kLab = QStringLiteral("lab_3f9a");

// The demo accounts by the names the rows use, with their user ids (the administrator's is the
// demo account's).
const QList<std::pair<QString, std::string>> &accounts()
{
    static const QList<std::pair<QString, std::string>> all
        = {{"admin", "usr_demo_admin"}, {"assistant", "usr_as_03"}, {"phlebotomist", "usr_ph_21"},
            {"technician", "usr_ft_31"}, {"pathologist", "usr_cl_51"}};
    return all;
}

// One kind of guarded route: the call, the accounts it serves and what they get (its own status
// and message), and what the others are told.
struct Kind {
    const char *name;
    QByteArray method;
    QString path;
    Json body; // none: no body
    QStringList served;
    int status = 200; // of the route's own answer
    QString refusal;
};

QString period(int daysAgo)
{
    return QDate::currentDate().addDays(-daysAgo).toString(Qt::ISODate) + QStringLiteral("T00:00:00");
}

QList<Kind> kinds()
{
    const QString lab = u'/' + kLab;
    const QStringList everyone{"admin", "assistant", "phlebotomist", "technician", "pathologist"};
    const QStringList admin{"admin"};
    const QStringList desk{"admin", "assistant"};
    const QStringList labWide{"admin", "assistant", "pathologist"};
    const auto no = [](const char *what, const char *capability) {
        return QStringLiteral("You don't have permission to %1 (%2).")
            .arg(QString::fromUtf8(what), QString::fromLatin1(capability));
    };
    const auto notYours = [](const char *what) {
        return QStringLiteral("You don't have permission to %1: it is not assigned to you.")
            .arg(QString::fromUtf8(what));
    };
    const Json page = {{"labId", kLab.toStdString()}, {"pageNumber", 1}, {"pageSize", 10}};
    return {
        {"lab read", "GET", "/lab/v1/get" + lab, nullptr, everyone},
        {"lab update", "PUT", "/lab/v1/update" + lab, {{"name", "Sunrise Diagnostics, Indiranagar"}}, admin,
            200, no("change the lab", "LAB:UPDATE")},
        {"lab dashboard", "GET", "/provider/v1/dashboard/lab-dashboard" + lab, nullptr, everyone},
        {"provider dashboard", "GET", "/provider/v1/dashboard/provider-dashboard", nullptr, admin, 200,
            no("view the provider's dashboard", "PROVIDER_DASHBOARD:VIEW")},
        {"orders read", "POST", "/order/v1/lab-order/orders", page, everyone},
        {"another agent's order read", "GET", "/order/v1/lab-order/get" + lab + "/LO-250306-0106", nullptr,
            labWide, 200, notYours("view this order")},
        {"another agent's order write", "POST", "/order/v1/lab-order/internal-note" + lab + "/LO-250306-0106",
            {{"note", "Called the patient"}}, labWide, 200, notYours("note on this order")},
        {"own order read", "GET", "/order/v1/lab-order/get" + lab + "/LO-240301-0051", nullptr,
            {"admin", "assistant", "phlebotomist", "pathologist"}, 200, notYours("view this order")},
        {"agents read", "GET", "/user/v1/users/phlebotomists" + lab, nullptr, desk, 200,
            no("assign agents", "LAB_ORDR:ASSIGN_AGENT")},
        {"facility read", "POST", "/catalog/v1/lab-test/search", page, desk, 200,
            no("view the lab's tests", "FACILITY:VIEW")},
        {"facility write", "PUT", "/catalog/v1/lab-test/map/toggle" + lab + "/tst_101", nullptr, admin, 200,
            no("switch test mappings", "FACILITY:UPDATE")},
        {"user management read", "POST", "/user/v1/users/search",
            {{"entity", "LAB"}, {"entityId", kLab.toStdString()}, {"pageNumber", 1}, {"pageSize", 10}}, admin,
            200, no("view the lab's users", "USER_MGMT:VIEW")},
        {"user management write", "DELETE", "/user/v1/users/usr_ft_33", nullptr, admin, 200,
            no("remove users", "USER_MGMT:DEACTIVATE")},
        {"catalogue read", "GET", "/catalog/v1/lab-test/map/discount-logs" + lab, nullptr, admin, 200,
            no("view the discount logs", "CATALOGUE:VIEW")},
        {"catalogue write", "POST", "/catalog/v1/lab-test/map/bulk-discount",
            {{"labId", kLab.toStdString()}, {"discountType", "PERCENTAGE"}, {"department", "CARDIOLOGY"},
                {"homeCollectionDiscount", 5}, {"labVisitDiscount", 5},
                {"homeVisitWithEquipmentDiscount", 0}},
            admin, 200, no("run bulk discounts", "CATALOGUE:UPDATE")},
        {"settings read", "GET", "/provider/v1/holiday" + lab, nullptr, admin, 200,
            no("view the lab's settings", "LAB_SETTINGS:VIEW")},
        {"settings write", "PUT", "/provider/v1/holiday/weekly",
            {{"entityId", kLab.toStdString()}, {"vertical", "LAB_TEST"}, {"weekdays", {"SUNDAY"}}}, admin,
            200, no("change the lab's holidays", "LAB_SETTINGS:UPDATE")},
        {"payout read", "GET", "/lab/v1/payout/config" + lab, nullptr, admin, 200,
            no("view the lab's payout account", "PAYOUT:VIEW")},
        {"payout write", "POST", "/lab/v1/payout/config" + lab,
            {{"payoutMethod", "UPI"}, {"upiId", "sunrise@upi"}, {"consentObtained", true}}, admin, 200,
            no("change the lab's payout account", "PAYOUT:UPDATE")},
        {"settlements read", "GET", "/order/v1/config/settlements/statistics" + lab, nullptr, admin, 200,
            no("view the lab's settlements", "SETTLEMENT:VIEW")},
        // The administrator's payment without a transaction is the route's own refusal.
        {"settlements write", "POST", "/order/v1/config/settlements/stl_027/process-payment", Json::object(),
            admin, 400, no("record settlement payments", "SETTLEMENT:UPDATE")},
        {"sales read", "POST", "/order/v1/sales-report/lab" + lab,
            {{"startDate", period(30).toStdString()}, {"endDate", period(0).toStdString()}}, admin, 200,
            no("view the lab's sales", "SALES:VIEW")},
    };
}

} // namespace

class TestDemoRoles : public QObject {
    Q_OBJECT

    DemoBackend m_demo;
    QNetworkAccessManager m_network;

    struct Answer {
        int status = 0;
        Json body;
    };

    Answer send(const std::string &subject, const QByteArray &method, const QString &path, const Json &body)
    {
        QNetworkRequest request(QUrl(m_demo.baseUrl() + path));
        request.setRawHeader("Authorization", "Bearer " + m_demo.issueToken("access", subject).toLatin1());
        const QByteArray bytes = body.is_null() ? QByteArray() : QByteArray::fromStdString(body.dump());
        if (!body.is_null())
            request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
        QNetworkReply *reply = m_network.sendCustomRequest(request, method, bytes);
        QSignalSpy finished(reply, &QNetworkReply::finished);
        if (!reply->isFinished() && !finished.wait(10000))
            return {};
        const QByteArray answer = reply->readAll();
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        reply->deleteLater();
        return {status, Json::parse(answer.constBegin(), answer.constEnd(), nullptr, false)};
    }

    // Every order of the lab's list as the account sees it, by id, page by page.
    QStringList listed(const std::string &subject)
    {
        QStringList ids;
        for (int page = 1;; ++page) {
            const Answer answer = send(subject, "POST", QStringLiteral("/order/v1/lab-order/orders"),
                {{"labId", kLab.toStdString()}, {"pageNumber", page}, {"pageSize", 100}});
            if (answer.status != 200)
                return {};
            const Json &data = answer.body.at("data");
            for (const Json &row : data.at("rows"))
                ids << QString::fromStdString(row.at("id").get<std::string>());
            if (page >= data.value("totalPages", 1))
                break;
        }
        ids.sort();
        return ids;
    }

private slots:
    void servedOrRefused_data()
    {
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("subject");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message"); // of a refusal; empty: served
        for (const Kind &kind : kinds())
            for (const auto &[name, subject] : accounts()) {
                const bool served = kind.served.contains(name);
                QTest::addRow("%s, %s", kind.name, qPrintable(name))
                    << kind.method << kind.path
                    << (kind.body.is_null() ? QByteArray() : QByteArray::fromStdString(kind.body.dump()))
                    << QString::fromStdString(subject) << (served ? kind.status : 403)
                    << (served ? QString() : kind.refusal);
            }
    }

    void servedOrRefused()
    {
        QFETCH(QByteArray, method);
        QFETCH(QString, path);
        QFETCH(QByteArray, body);
        QFETCH(QString, subject);
        QFETCH(int, status);
        QFETCH(QString, message);
        const Json sent = body.isEmpty() ? Json() : Json::parse(body.constBegin(), body.constEnd());
        const Answer answer = send(subject.toStdString(), method, path, sent);
        QVERIFY2(answer.status == status,
            qPrintable(QStringLiteral("answered %1: %2")
                           .arg(answer.status)
                           .arg(QString::fromStdString(answer.body.dump()))));
        if (message.isEmpty())
            return;
        QVERIFY(answer.body.is_object());
        QCOMPARE(answer.body.value("success", true), false);
        QCOMPARE(QString::fromStdString(answer.body.value("message", std::string())), message);
        QVERIFY(answer.body.value("data", Json(0)).is_null());
    }

    // A field agent's list holds the orders whose agent the account is, every one of them; the
    // others see the whole lab.
    void agentsListTheirOwnOrders()
    {
        const QStringList all = listed("usr_demo_admin");
        QCOMPARE(qint64(all.size()), DemoBackend::labOrderCount());
        QCOMPARE(listed("usr_as_03"), all);
        QCOMPARE(listed("usr_cl_51"), all);
        for (const auto &[subject, agent] :
            {std::pair{std::string("usr_ph_21"), "phlebotomist"}, {std::string("usr_ft_31"), "technician"}}) {
            QStringList own;
            for (const QString &id : all) {
                const Answer order = send("usr_demo_admin", "GET",
                    QStringLiteral("/order/v1/lab-order/get/%1/%2").arg(kLab, id), nullptr);
                const Json party = order.body.at("data").value(agent, Json());
                if (party.is_object() && party.value("id", std::string()) == subject)
                    own << id;
            }
            QVERIFY(own.size() >= 3);
            QCOMPARE(listed(subject), own);
        }
    }
};

QTEST_GUILESS_MAIN(TestDemoRoles)
#include "test_demoroles.moc"
