// An answer of the wrong shape on every screen and settings panel that loads what it shows,
// against the demo backend: while the screen's load is answered with a body it cannot read (an
// envelope that succeeds without data, data of another type, another service's answer, a bare
// list, a text that is not JSON, an HTML page), the screen shows its error view, never empty
// content (but the discount logs, for which a success without data is an empty page); its retry
// then loads the demo world's record.

#include "backend/auth/authservice.h"
#include "backend/loginresponse.h"
#include "backend/providercontainer.h"
#include "catalogue/bulkdiscountlogdetailscreenstate.h"
#include "catalogue/discountlogstabstate.h"
#include "catalogue/singletestscreenstate.h"
#include "dashboards/providerdashboardscreenstate.h"
#include "labs/labformstate.h"
#include "labs/singlelabscreenstate.h"
#include "orders/page/singleorderscreenstate.h"
#include "sales/labsalesreportscreenstate.h"
#include "sales/labsettlementdashboardscreenstate.h"
#include "sales/labsettlementdetailscreenstate.h"
#include "settings/availability/labavailabilitycardstate.h"
#include "settings/fees/labcartvaluefeesettingsstate.h"
#include "settings/fees/labdistancefeesettingsstate.h"
#include "settings/labappointmentslotsettingsstate.h"
#include "settings/labholidaysettingsstate.h"
#include "settings/labordersettingsstate.h"
#include "settings/labpaneldoctorsettingsstate.h"
#include "settings/labsettingsscreenstate.h"
#include "settings/ordernotificationsettingsstate.h"

#include "demobackend.h"
#include "demosignin.h"
#include "loopbacksession.h"

#include <QtTest>

#include <optional>

#include <functional>
#include <memory>

using namespace halvo;
using test::DemoBackend;
using test::FakeRoute;
using test::RecordedRequest;
using Area = ScreenState::ContentArea;

namespace {

const QString kLab = QStringLiteral("lab_3f9a");

// A body the screens cannot read: its status, content type and text.
struct Shape {
    const char *name;
    QByteArray contentType;
    QByteArray body;
    // An envelope that succeeds without data.
    bool withoutData = false;
};

const Shape kShapes[] = {
    {"success without data", "application/json", R"({"success":true,"message":"OK"})", true},
    {"data of another type", "application/json", R"({"success":true,"message":"OK","data":["x"]})"},
    {"another answer", "application/json", R"({"items":[{"id":"x"}],"total":1})"},
    {"a bare list", "application/json", R"([{"id":"x"}])"},
    {"not JSON", "text/plain", "Service temporarily unavailable"},
    {"an HTML page", "text/html", "<html><body><h1>Sign in to the proxy</h1></body></html>"},
};

// One screen or panel: the requests of its load (those whose path holds `path`), how it is made
// and loaded, what its retry does, whether a load runs and what its content area shows.
struct Target {
    QByteArray method;
    QString path;
    std::function<std::unique_ptr<QObject>()> make;
    std::function<void(QObject *)> load;
    std::function<void(QObject *)> retry;
    std::function<bool(QObject *)> loading;
    std::function<Area(QObject *)> area;
    // What a screen whose content does not come from the load shows after a wrong shape.
    Area refused = Area::Error;
    // What it shows after a success without data, where that is no failure.
    std::optional<Area> withoutData;
    // What it shows once its retry loaded the demo world's answer.
    Area retried = Area::Content;
};

template <class T> T *as(QObject *object)
{
    return static_cast<T *>(object);
}

// A screen on the screen base: load() and reload(), its loading flag and content area.
template <class T>
Target screen(
    QByteArray method, QString path, std::function<void(T &)> setUp = {}, std::function<void(T &)> load = {})
{
    Target target{std::move(method), std::move(path)};
    target.make = [setUp] {
        auto state = std::make_unique<T>();
        if constexpr (requires { state->setLabId(kLab); })
            state->setLabId(kLab);
        if (setUp)
            setUp(*state);
        return std::unique_ptr<QObject>(std::move(state));
    };
    target.load = [load](QObject *object) {
        if (load)
            load(*as<T>(object));
        else
            as<T>(object)->load();
    };
    target.retry = [](QObject *object) {
        as<T>(object)->reload();
    };
    target.loading = [](QObject *object) {
        return !as<T>(object)->started() || as<T>(object)->loading();
    };
    target.area = [](QObject *object) {
        return as<T>(object)->contentArea();
    };
    return target;
}

// A settings panel: its start, its "Try again" and its content area.
template <class T>
Target panel(QByteArray method, QString path, std::function<void(T &)> load, std::function<void(T &)> retry)
{
    Target target{std::move(method), std::move(path)};
    target.make = [] {
        auto state = std::make_unique<T>();
        state->setLabId(kLab);
        return std::unique_ptr<QObject>(std::move(state));
    };
    target.load = [load](QObject *object) {
        load(*as<T>(object));
    };
    target.retry = [retry](QObject *object) {
        retry(*as<T>(object));
    };
    target.loading = [](QObject *object) {
        return as<T>(object)->contentArea() == Area::Loading;
    };
    target.area = [](QObject *object) {
        return as<T>(object)->contentArea();
    };
    return target;
}

const QMap<QString, Target> &targets()
{
    static const QMap<QString, Target> all = [] {
        QMap<QString, Target> t;
        t.insert(QStringLiteral("order page"),
            screen<SingleOrderScreenState>(
                "GET", "/lab-order/get/" + kLab + "/LO-240301-0042",
                [](SingleOrderScreenState &s) {
                    s.setOrderId(QStringLiteral("LO-240301-0042"));
                },
                [](SingleOrderScreenState &s) {
                    s.load();
                    s.refresh();
                }));
        t.insert(QStringLiteral("lab page"),
            screen<SingleLabScreenState>("GET", "/lab-dashboard/" + kLab, {}, [](SingleLabScreenState &s) {
                s.setShown(true);
                s.start();
            }));
        t.insert(QStringLiteral("test page"),
            screen<SingleTestScreenState>(
                "GET", "/lab-test/" + kLab + "/tst_101", [](SingleTestScreenState &s) {
                    s.setTestId(QStringLiteral("tst_101"));
                }));
        t.insert(QStringLiteral("provider dashboard"),
            screen<ProviderDashboardScreenState>("GET", QStringLiteral("/provider-dashboard")));
        t.insert(QStringLiteral("sales report"),
            screen<LabSalesReportScreenState>("POST", "/sales-report/lab/" + kLab));
        t.insert(QStringLiteral("settlement overview"),
            screen<LabSettlementDashboardScreenState>("GET", "/settlements/statistics/" + kLab));
        t.insert(QStringLiteral("settlement detail"),
            screen<LabSettlementDetailScreenState>(
                "GET", QStringLiteral("/settlements/stl_028"), [](LabSettlementDetailScreenState &s) {
                    s.setSettlementId(QStringLiteral("stl_028"));
                }));
        // A success without a page of runs is an empty page.
        Target logs = screen<DiscountLogsTabState>("GET", "/discount-logs/" + kLab);
        logs.withoutData = Area::Empty;
        t.insert(QStringLiteral("discount logs"), logs);
        t.insert(QStringLiteral("discount run"),
            screen<BulkDiscountLogDetailScreenState>(
                "GET", QStringLiteral("/dlog_004"), [](BulkDiscountLogDetailScreenState &s) {
                    s.setLogId(QStringLiteral("dlog_004"));
                }));
        t.insert(QStringLiteral("lab form"), screen<LabFormState>("GET", "/lab/v1/get/" + kLab));
        // The settings page's cards show whatever its lab's load answers; it holds no lab then.
        Target settings = screen<LabSettingsScreenState>("GET", "/lab/v1/get/" + kLab);
        settings.refused = Area::Content;
        t.insert(QStringLiteral("lab settings page"), settings);
        t.insert(QStringLiteral("availability card"),
            screen<LabAvailabilityCardState>("GET", "/availability/get/" + kLab));
        t.insert(QStringLiteral("order configuration"),
            panel<LabOrderSettingsState>("GET", QStringLiteral("/config/configs"),
                &LabOrderSettingsState::load, &LabOrderSettingsState::load));
        // Once the events came, the panel asks for one to be chosen.
        Target events = panel<OrderNotificationSettingsState>("GET", QStringLiteral("/notification/events"),
            &OrderNotificationSettingsState::start, &OrderNotificationSettingsState::retry);
        events.retried = Area::Empty;
        t.insert(QStringLiteral("order notifications"), events);
        t.insert(QStringLiteral("order notification channels"),
            panel<OrderNotificationSettingsState>(
                "GET", QStringLiteral("/notification/channels"),
                [](OrderNotificationSettingsState &s) {
                    s.start();
                    QTRY_VERIFY_WITH_TIMEOUT(s.contentArea() != Area::Loading, 10000);
                    s.selectEvent(0);
                },
                &OrderNotificationSettingsState::retry));
        t.insert(QStringLiteral("appointment slots"),
            panel<LabAppointmentSlotSettingsState>("GET", QStringLiteral("/config/slots"),
                &LabAppointmentSlotSettingsState::start, &LabAppointmentSlotSettingsState::retry));
        t.insert(QStringLiteral("cart value fees"),
            panel<LabCartValueFeeSettingsState>("GET", QStringLiteral("/cart-value-fee"),
                &LabCartValueFeeSettingsState::load, &LabCartValueFeeSettingsState::load));
        t.insert(QStringLiteral("distance fees"),
            panel<LabDistanceFeeSettingsState>("GET", QStringLiteral("/distance-fee"),
                &LabDistanceFeeSettingsState::load, &LabDistanceFeeSettingsState::load));
        t.insert(QStringLiteral("holidays"),
            panel<LabHolidaySettingsState>("GET", QStringLiteral("/provider/v1/holiday/"),
                &LabHolidaySettingsState::start, &LabHolidaySettingsState::retry));
        t.insert(QStringLiteral("panel doctors"),
            panel<LabPanelDoctorSettingsState>("GET", QStringLiteral("/panel-doctor"),
                &LabPanelDoctorSettingsState::start, &LabPanelDoctorSettingsState::retry));
        return t;
    }();
    return all;
}

} // namespace

class WrongShapeTest : public QObject {
    Q_OBJECT

    std::optional<test::DemoStateWorld> m_world;
    test::LoopbackSession m_session;

    // The target's load requests answer `shape` while it is set.
    void refuse(const Target &target, const Shape *shape)
    {
        if (!shape) {
            m_world->demo().server().intercept({});
            return;
        }
        m_world->demo().server().intercept([target, shape](const RecordedRequest &request, FakeRoute &route) {
            if (request.method != target.method || !request.path.contains(target.path))
                return false;
            route.replyRaw(200, shape->body, shape->contentType);
            return true;
        });
    }

    int asked(const Target &target) const
    {
        int count = 0;
        for (const RecordedRequest &request : m_world->demo().server().requests())
            count += request.method == target.method && request.path.contains(target.path) ? 1 : 0;
        return count;
    }

private slots:
    void initTestCase()
    {
        m_world.emplace(m_session);
        m_world->container()
            ->read(authStateProvider)
            ->setState(LoginResponse::fromJson(m_world->demo().signInRecord()));
    }

    void cleanupTestCase() { m_world.reset(); }

    void init()
    {
        m_world->demo().server().intercept({});
        m_world->demo().server().clearRequests();
    }

    void refusedThenRetried_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<int>("shape");
        for (const QString &name : targets().keys())
            for (int i = 0; i < int(std::size(kShapes)); ++i)
                QTest::newRow(qPrintable(name + QStringLiteral(": ") + QString::fromLatin1(kShapes[i].name)))
                    << name << i;
    }
    void refusedThenRetried()
    {
        QFETCH(QString, target);
        QFETCH(int, shape);
        const Target &t = targets()[target];
        refuse(t, &kShapes[shape]);
        std::unique_ptr<QObject> state = t.make();
        t.load(state.get());
        QTRY_VERIFY_WITH_TIMEOUT(asked(t) > 0 && !t.loading(state.get()), 10000);
        QCOMPARE(
            t.area(state.get()), kShapes[shape].withoutData ? t.withoutData.value_or(t.refused) : t.refused);

        // "Try again" once the answers read again: the demo world's record.
        refuse(t, nullptr);
        const int before = asked(t);
        t.retry(state.get());
        // A retry under the refreshing overlay leaves the error view until its answer came.
        QTRY_VERIFY_WITH_TIMEOUT(
            asked(t) > before && !t.loading(state.get()) && t.area(state.get()) == t.retried, 10000);
    }
};

QTEST_MAIN(WrongShapeTest)
#include "test_wrongshape.moc"
