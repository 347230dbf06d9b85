// The mapping form: its starting values, the service types and their prices, the field rules and
// the checks in their order, the body it hands over, and Save while the submit action runs.

#include "catalogue/labtestformstate.h"
#include "shell/theme/fixedcolors.h"

#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

#include <qcoro/qcorotimer.h>

using namespace halvo;
using Json = nlohmann::ordered_json;

namespace {

// The types come as JSON text so that a case can pass "[]" for a test without any. Their order
// fixes the cards: with the default text card 0 is HOME_COLLECTION and card 1 is LAB_VISIT, and
// the cases below rely on these indexes.
LabTestList test(const char *types = R"(["HOME_COLLECTION","LAB_VISIT"])")
{
    return LabTestList::fromJson({{"id", "tst_1"}, {"name", "Lipid Profile"}, {"iconFamily", "Lucide"},
        {"iconName", "heart"}, {"serviceTypes", Json::parse(types)}});
}

// Starts from a full mapping priced for LAB_VISIT, which test() offers, and for
// HOME_VISIT_WITH_EQUIPMENT, which it does not. HOME_COLLECTION has no price here, so its card
// opens as off.
LabTestMap mapping(Json extra = Json::object())
{
    Json m = {{"id", "map_9"}, {"labTestName", "Lipid Panel"}, {"active", false},
        {"reportingTimeInHours", 12}, {"instructions", {"Fast for 12 hours"}},
        {"parameters", {{{"name", "LDL"}, {"cptCode", "83721"}}}},
        {"pricing",
            {{"HOME_VISIT_WITH_EQUIPMENT", {{"basePrice", 900.0}, {"effectivePrice", 900.0}}},
                {"LAB_VISIT",
                    {{"basePrice", 500.0}, {"offerPrice", 450.0}, {"effectivePrice", 450.0},
                        {"available", true}, {"serviceTypePriority", 2}}}}}};
    // Overrides replace the whole value of a top-level key, so a new "pricing" would not be merged
    // with the old one. A null stays in the object: {"id", nullptr} turns "map_9" into null and
    // does not remove the key.
    for (auto &[k, v] : extra.items())
        m[k] = v;
    return LabTestMap::fromJson(m);
}

// A form opened on the test with an optional mapping; bodies handed over go to `sent`.
struct Form {
    explicit Form(std::optional<LabTestMap> map = std::nullopt, LabTestList t = test())
    {
        // The callback keeps a pointer to this form, so a Form must stay where it was built. The
        // lambda itself is no coroutine, it starts a static one: form and body are then parameters
        // kept in the coroutine frame, not captures that would have to outlive the wait.
        state.setup({t, QStringLiteral("lab_1"), map, [this](Json body) -> QCoro::Task<> {
                         return submitted(this, std::move(body));
                     }});
    }
    static QCoro::Task<> submitted(Form *form, Json body)
    {
        // The body is stored before any wait, so the sent list can be checked right after
        // submitForm(), even while the action is still held.
        form->sent.push_back(std::move(body));
        if (form->holdMs > 0) {
            // The timer lives in the coroutine frame through the wait. The coroutine resumes at
            // its first timeout, for which the event loop has to run.
            QTimer timer;
            timer.start(form->holdMs);
            co_await timer;
        }
    }
    LabTestFormState state;
    std::vector<Json> sent;
    // Milliseconds the submit action stays pending; with 0 it finishes without suspending.
    int holdMs = 0;
};

// Flattens a card into five fields joined by four bars, so that one comparison covers them: an off
// card with empty texts reads "off||||".
QString card(const LabTestFormState &state, int i)
{
    const LabTestServiceCard c = state.serviceCards().at(i);
    return QStringList{c.on ? "on" : "off", c.baseText, c.offerText, c.priorityText, c.effectivePrice}.join(
        '|');
}

} // namespace

// Qt Test runs the private slots in turn and calls a slot once for each row of its _data partner.
// The class has no fields and each slot builds its own form, so no case depends on an earlier one.
class LabTestFormTest : public QObject {
    Q_OBJECT

private slots:
    void newMapping()
    {
        // No mapping is passed, so the form falls back to its own starting values: 24 hours,
        // active, an empty name and both types off.
        Form form;
        QVERIFY(form.state.initialized());
        QCOMPARE(form.state.title(), QStringLiteral("Add Mapping"));
        QCOMPARE(form.state.reportingTime(), QStringLiteral("24"));
        QVERIFY(form.state.isActive());
        QCOMPARE(form.state.activeText(), QStringLiteral("Visible to customers"));
        QCOMPARE(form.state.labTestName(), QString());
        QCOMPARE(card(form.state, 0), QStringLiteral("off||||"));
        QCOMPARE(card(form.state, 1), QStringLiteral("off||||"));

        // Turned on: base "0.0", no offer, priority 1, effective ₹0.
        form.state.toggleServiceType(QStringLiteral("LAB_VISIT"));
        QCOMPARE(card(form.state, 1), QStringLiteral("on|0.0||1|₹0"));
        QVERIFY(!form.state.noServiceTypes());
    }

    // An existing mapping: its values, a price of a type the test no longer offers dropped.
    void existingMapping()
    {
        Form form(mapping());
        QCOMPARE(form.state.title(), QStringLiteral("Edit Mapping"));
        QCOMPARE(form.state.reportingTime(), QStringLiteral("12"));
        QVERIFY(!form.state.isActive());
        QCOMPARE(form.state.activeText(), QStringLiteral("Hidden from customers"));
        QCOMPARE(form.state.labTestName(), QStringLiteral("Lipid Panel"));
        QCOMPARE(form.state.instructions(), QStringList{"Fast for 12 hours"});
        // The LDL parameter carries no "calculated" key, and that reads as not calculated.
        QCOMPARE(form.state.parameterRows().at(0).badge, QStringLiteral("Not Calc"));
        QCOMPARE(card(form.state, 0), QStringLiteral("off||||"));
        QCOMPARE(card(form.state, 1), QStringLiteral("on|500.0|450.0|2|₹450"));
        // Only the LAB_VISIT price is left; the 900 for HOME_VISIT_WITH_EQUIPMENT would have no
        // card on which it could be seen or changed.
        QCOMPARE(form.state.pricing().size(), std::size_t(1));
    }

    void noServiceTypes()
    {
        Form form(std::nullopt, test("[]"));
        QVERIFY(form.state.noServiceTypes());
        QCOMPARE(form.state.serviceCount(), 0);
    }

    // Each keystroke moves the effective price.
    void effectivePrice_data()
    {
        // The edits are field=text steps split at the bar and applied from left to right, so a row
        // can also vary the order of base and offer.
        QTest::addColumn<QString>("edits");
        QTest::addColumn<QString>("effective");
        QTest::addColumn<qint64>("priority");
        QTest::newRow("base then offer") << "basePrice=500|offerPrice=450"
                                         << "₹450" << qint64(1);
        // An empty offer withdraws the earlier 450, and the effective price returns to the base of
        // 500.
        QTest::newRow("offer cleared") << "basePrice=500|offerPrice=450|offerPrice="
                                       << "₹500" << qint64(1);
        // Zero counts as no offer, so it does not pull the price down to ₹0.
        QTest::newRow("offer of 0") << "basePrice=500|offerPrice=450|offerPrice=0"
                                    << "₹500" << qint64(1);
        // The offer also wins when the base is entered after it: 300 stays and 800 is not taken.
        QTest::newRow("base under an offer") << "offerPrice=300|basePrice=800"
                                             << "₹300" << qint64(1);
        // Text that is no number counts as 0 at once; the earlier 500 is not kept.
        QTest::newRow("letters as base") << "basePrice=500|basePrice=abc"
                                         << "₹0" << qint64(1);
        QTest::newRow("priority cut toward zero") << "priority=2.9"
                                                  << "₹0" << qint64(2);
        // Cutting toward zero gives -1, where rounding down would give -2.
        QTest::newRow("negative priority cut toward zero") << "priority=-1.7"
                                                           << "₹0" << qint64(-1);
        QTest::newRow("priority NaN") << "priority=NaN"
                                      << "₹0" << qint64(0);
        QTest::newRow("base Infinity") << "basePrice=Infinity"
                                       << "₹0" << qint64(1);
        QTest::newRow("halves away from zero") << "basePrice=249.5"
                                               << "₹250" << qint64(1);
    }
    void effectivePrice()
    {
        QFETCH(QString, edits);
        QFETCH(QString, effective);
        QFETCH(qint64, priority);
        Form form;
        // The type must be on before it is edited, since edits to a type that is off are ignored.
        // Turning it on sets priority 1, which is why rows that leave the priority alone expect 1.
        form.state.toggleServiceType(QStringLiteral("HOME_COLLECTION"));
        for (const QString &edit : edits.split('|'))
            form.state.updatePricing(
                QStringLiteral("HOME_COLLECTION"), edit.section('=', 0, 0), edit.section('=', 1));
        QCOMPARE(form.state.serviceCards().at(0).effectivePrice, effective);
        QCOMPARE(*form.state.pricing().at(0).second->serviceTypePriority, priority);
        // A type that is off takes no price.
        form.state.updatePricing(
            QStringLiteral("LAB_VISIT"), QStringLiteral("basePrice"), QStringLiteral("5"));
        QVERIFY(!form.state.serviceCards().at(1).on);
    }

    // Save: the field rules first (under the fields), then the checks in order (one message).
    void validation_data()
    {
        // Steps are "on=TYPE", "time=TEXT" or "TYPE.field=TEXT". Field errors are listed as
        // "place:text", and the message is the one signal sent by the later checks.
        QTest::addColumn<QString>("steps");
        QTest::addColumn<QString>("fieldErrors");
        QTest::addColumn<QString>("message");
        QTest::newRow("no service type") << ""
                                         << ""
                                         << "Please configure at least one service type";
        // No type is on either, yet no message is expected: a failed field rule ends the save
        // before the checks run.
        QTest::newRow("reporting time empty") << "time="
                                              << "time:Reporting time is required"
                                              << "";
        QTest::newRow("reporting time 1.5") << "time=1.5"
                                            << "time:Please enter a valid number"
                                            << "";
        QTest::newRow("reporting time NaN") << "on=LAB_VISIT|time=NaN"
                                            << "time:Please enter a valid number"
                                            << "";
        // Letters give an effective price of 0 while typing, but on Save they are refused under
        // the field.
        QTest::newRow("letters as base") << "on=LAB_VISIT|LAB_VISIT.basePrice=abc"
                                         << "LAB_VISIT.base:Please enter a valid number"
                                         << "";
        QTest::newRow("offer inf") << "on=LAB_VISIT|LAB_VISIT.offerPrice=inf"
                                   << "LAB_VISIT.offer:Please enter a valid number"
                                   << "";
        // Both types hold a negative price. The Home Collection offer is reported ahead of the Lab
        // Visit base, so both prices of one type are checked before the next type.
        QTest::newRow("negative base")
            << "on=HOME_COLLECTION|on=LAB_VISIT|LAB_VISIT.basePrice=-1|HOME_COLLECTION.offerPrice=-2"
            << ""
            << "Home Collection offer price cannot be negative";
        QTest::newRow("negative base before offer")
            << "on=LAB_VISIT|LAB_VISIT.basePrice=-1|LAB_VISIT.offerPrice=-2"
            << ""
            << "Lab Visit base price cannot be negative";
        // -3 is a valid whole number, so it passes the field rule and is stopped by the later
        // check, with a message and no text under the field.
        QTest::newRow("negative reporting time") << "on=LAB_VISIT|time=-3"
                                                 << ""
                                                 << "Reporting time cannot be negative";
        QTest::newRow("good") << "on=LAB_VISIT|LAB_VISIT.basePrice=500"
                              << ""
                              << "";
    }
    void validation()
    {
        QFETCH(QString, steps);
        QFETCH(QString, fieldErrors);
        QFETCH(QString, message);
        Form form;
        // The spy has to be connected before submitForm(), or the message would be missed.
        QSignalSpy messages(&form.state, &LabTestFormState::messageShown);
        for (const QString &step : steps.split('|', Qt::SkipEmptyParts)) {
            const QString key = step.section('=', 0, 0);
            const QString value = step.section('=', 1);
            if (key == u"on")
                form.state.toggleServiceType(value);
            else if (key == u"time")
                form.state.setReportingTime(value);
            else
                form.state.updatePricing(key.section('.', 0, 0), key.section('.', 1), value);
        }
        // The results are read without running the event loop, so the rules, the checks and the
        // hand-over must all happen before submitForm() returns.
        form.state.submitForm();
        // Errors are collected with the time first, then card by card with base before offer; a
        // row that expects several must list them in this order.
        QStringList errors;
        if (!form.state.reportingTimeError().isEmpty())
            errors << "time:" + form.state.reportingTimeError();
        for (const LabTestServiceCard &c : form.state.serviceCards()) {
            if (!c.baseError.isEmpty())
                errors << c.wire + ".base:" + c.baseError;
            if (!c.offerError.isEmpty())
                errors << c.wire + ".offer:" + c.offerError;
        }
        QCOMPARE(errors.join('|'), fieldErrors);
        QCOMPARE(messages.isEmpty() ? QString() : messages.at(0).at(0).toString(), message);
        if (!message.isEmpty()) {
            QCOMPARE(messages.size(), 1);
            QCOMPARE(messages.at(0).at(1).value<ViewState::MessageKind>(), ViewState::MessageKind::Error);
            // The toast is drawn on the colour of the check that failed.
            QCOMPARE(form.state.validateForm().value_or(std::pair{QString(), QColor()}).second,
                message.startsWith("Please") ? FixedColors::orange : FixedColors::red);
        }
        // A body is handed over only when neither a field error nor a message is expected, so each
        // failing row also proves that nothing was sent.
        const bool good = fieldErrors.isEmpty() && message.isEmpty();
        QCOMPARE(form.sent.size(), std::size_t(good ? 1 : 0));
    }

    // The body: keys in order, types on at opening first, "id" only for a mapping that has one.
    void body()
    {
        Form form(mapping());
        form.state.toggleServiceType(QStringLiteral("HOME_COLLECTION"));
        form.state.updatePricing(
            QStringLiteral("HOME_COLLECTION"), QStringLiteral("basePrice"), QStringLiteral("650"));
        // The outer blanks are dropped and the inner ones kept.
        form.state.setLabTestName(QStringLiteral("  Lipid Panel (fasting)  "));
        form.state.setNewParameterName(QStringLiteral("  HDL "));
        form.state.addParameter();
        // A name made of blanks adds no parameter. The list stays LDL at 0 and HDL at 1, which the
        // toggle below relies on.
        form.state.setNewParameterName(QStringLiteral("   "));
        form.state.addParameter();
        // HDL goes from unset to true, while LDL, which is not touched, is sent with null.
        form.state.toggleParameterCalculated(1);
        form.state.setNewInstruction(QStringLiteral(" Bring reports "));
        form.state.addInstruction();
        form.state.removeInstruction(0);
        form.state.setActive(true);
        form.state.submitForm();
        QCOMPARE(form.sent.size(), std::size_t(1));
        // The comparison is on the dumped text, so key order counts, and so does 500.0 against
        // 500. The raw strings need the x delimiter because the lab name is followed by a bracket
        // and a quote, which would end a plain raw string.
        QCOMPARE(QByteArray::fromStdString(form.sent.at(0).dump()),
            QByteArray(
                R"x({"testId":"tst_1","labId":"lab_1","labTestName":"Lipid Panel (fasting)",)x"
                R"x("instructions":["Bring reports"],"pricing":{"LAB_VISIT":{"basePrice":500.0,)x"
                R"x("offerPrice":450.0,"effectivePrice":450.0,"available":true,"serviceTypePriority":2},)x"
                R"x("HOME_COLLECTION":{"basePrice":650.0,"offerPrice":0.0,"effectivePrice":650.0,)x"
                R"x("available":true,"serviceTypePriority":1}},"reportingTimeInHours":12,"active":true,)x"
                R"x("parameters":[{"name":"LDL","cptCode":"83721","calculated":null},)x"
                R"x({"name":"HDL","cptCode":null,"calculated":true}],"id":"map_9"})x"));

        // A mapping without an identifier, and an empty lab name.
        Form other(mapping({{"id", nullptr}, {"labTestName", nullptr}}));
        other.state.submitForm();
        QCOMPARE(other.sent.size(), std::size_t(1));
        // A null identifier leaves the key out altogether, whereas a null name is sent as an empty
        // string.
        QVERIFY(!other.sent.at(0).contains("id"));
        QCOMPARE(other.sent.at(0).at("labTestName"), "");
    }

    // Save is off while the submit action runs; afterwards everything entered is still there.
    void submittingFlag()
    {
        Form form(mapping());
        // Read when the action starts, so setting it after construction is enough. The action is
        // then still pending when busy() is checked.
        form.holdMs = 100;
        form.state.submitForm();
        QVERIFY(form.state.busy());
        // A second Save during the action must be ignored; otherwise the same mapping would be
        // handed over twice.
        form.state.submitForm();
        QCOMPARE(form.sent.size(), std::size_t(1));
        QTRY_VERIFY(!form.state.busy());
        QCOMPARE(form.state.labTestName(), QStringLiteral("Lipid Panel"));
        QCOMPARE(card(form.state, 1), QStringLiteral("on|500.0|450.0|2|₹450"));
        form.state.submitForm();
        QCOMPARE(form.sent.size(), std::size_t(2));
        // Lets the second submit end before the form is destroyed.
        QTRY_VERIFY(!form.state.busy());
    }

    void layout()
    {
        // Declared ahead of the form, which is given a pointer to it, so it is destroyed after the
        // form.
        ResponsiveContext media;
        media.setScreenWidth(1280);
        Form form;
        form.state.setMedia(&media);
        QCOMPARE(form.state.dialogWidth(), 800.0);
        QVERIFY(!form.state.compact());
        // The dialog stops at 800 on a wide screen; on a narrow one it takes the width less 32,
        // here 500 - 32 = 468.
        media.setScreenWidth(500);
        QCOMPARE(form.state.dialogWidth(), 468.0);
        QVERIFY(!form.state.compact());
        media.setScreenWidth(399);
        QVERIFY(form.state.compact());
    }
};

// The moc file is included after the class because a Q_OBJECT class defined in a .cpp file needs
// its generated code in the same unit.
QTEST_MAIN(LabTestFormTest)
#include "test_labtestform.moc"
