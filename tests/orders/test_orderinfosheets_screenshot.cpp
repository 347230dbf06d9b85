// Pictures of the payment, note, read-only, dispute and service-level sheets of a demo order as a
// dialog (wide) and as a bottom sheet (narrow), light and dark, and the dispute's confirmation.

#include "orderpagedriver.h"
#include "windowdriver.h"

#include <QQuickItem>
#include <QtTest>

using namespace halvo;

// Opens each sheet of one demo order in every look and saves a picture of it, then takes the
// dispute sheet through its error and confirmation states. The look is set before the sheet is
// opened, and openSheet() brings the order page and the sheet up anew for each picture series. A
// step that fails there comes back as a null pointer, which the slots check before shooting.
class OrderInfoSheetsScreenshotTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        test::prepareViewTest();
        QVERIFY(m_window.start());
    }

    void cleanup() { m_window.closePopups(); }

    // Crosses the seven sheets with the looks. The picture's name comes from the lowered code and
    // the look, as in orderinfo_add_internal_note_ plus the look's name, so two rows with the same
    // pair would write to one file.
    void sheets_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("sheet");
        QTest::addColumn<test::Look>("look");
        QTest::addColumn<QString>("file");
        const QList<std::pair<const char *, const char *>> sheets
            = {{"COLLECT_PAYMENT", "CollectPaymentBottomSheet"},
                {"ADD_INTERNAL_NOTE", "InternalNoteBottomSheet"},
                {"VIEW_FINANCIAL_SUMMARY", "FinancialSummaryBottomSheet"},
                {"VIEW_COMMISSION_DETAILS", "CommissionDetailsBottomSheet"},
                {"VIEW_SPECIAL_INSTRUCTIONS", "InstructionsBottomSheet"},
                {"VIEW_SLA_STATUS", "SlaStatusBottomSheet"}, {"RAISE_DISPUTE", "RaiseDisputeBottomSheet"}};
        for (const auto &[code, sheet] : sheets)
            for (const test::Look &look : test::sheetLooks()) {
                const QString name = QString::fromLatin1(code).toLower();
                QTest::newRow(qPrintable(name + u' ' + look.name))
                    << QString::fromLatin1(code) << QString::fromLatin1(sheet) << look
                    << "orderinfo_" + name + "_" + look.name + ".png";
            }
    }

    void sheets()
    {
        QFETCH(QString, code);
        QFETCH(QString, sheet);
        QFETCH(test::Look, look);
        QFETCH(QString, file);
        QVERIFY(m_window.useLook(look));
        QQuickItem *view = openSheet(code, sheet);
        QVERIFY(view);
        // The banner must be there before the picture is taken.
        if (code == QLatin1String("VIEW_SLA_STATUS"))
            QVERIFY(m_window.item(QStringLiteral("slaBanner"), view));
        QVERIFY(m_window.shoot(file));
    }

    void disputeSubmitted()
    {
        // Both file names below end in a fixed _light, so the first look in the list has to remain
        // a light one.
        QVERIFY(m_window.useLook(test::sheetLooks().constFirst()));
        QQuickItem *view
            = openSheet(QStringLiteral("RAISE_DISPUTE"), QStringLiteral("RaiseDisputeBottomSheet"));
        QVERIFY(view);
        QVERIFY(m_window.click(QStringLiteral("sheetSubmit"), view));
        QVERIFY(m_window.item(QStringLiteral("disputeSubjectError"), view));
        QVERIFY(m_window.shoot(QStringLiteral("orderinfo_raise_dispute_required_light.png")));
        QVERIFY(m_window.type(QStringLiteral("disputeSubjectInput"), QStringLiteral("Kit missing"), view));
        QVERIFY(m_window.type(
            QStringLiteral("disputeDescriptionArea"), QStringLiteral("The kit was not delivered"), view));
        QVERIFY(m_window.click(QStringLiteral("sheetSubmit"), view));
        QVERIFY(m_window.item(QStringLiteral("disputeSubmitted"), view));
        QVERIFY(m_window.shoot(QStringLiteral("orderinfo_raise_dispute_submitted_light.png")));
    }

private:
    QQuickItem *openSheet(const QString &code, const QString &sheet)
    {
        test::openOrder(m_window.view(), "LO-240301-0038");
        // openOrder() is not checked through a return value here; a failure inside it shows only
        // in the test's state.
        if (QTest::currentTestFailed())
            return nullptr;
        // The tools are below the fold on a narrow window: their signals, not clicks.
        const QString chip = QStringLiteral("toolChip:") + code;
        // The toggle is used only when the chip is not in view, as pressing it with the tools
        // already unfolded could hide them.
        if (!test::visibleItem(m_window.root(), chip)) {
            QQuickItem *toggle = m_window.item(QStringLiteral("toolsToggle"));
            if (!toggle || !QMetaObject::invokeMethod(toggle, "clicked"))
                return nullptr;
        }
        QQuickItem *button = m_window.item(chip);
        // invokeMethod() emits the signal by name and returns false if the item has none so
        // called, so a renamed signal ends in a null sheet.
        if (!button || !QMetaObject::invokeMethod(button, "tapped"))
            return nullptr;
        return m_window.item(sheet);
    }

    test::WindowDriver m_window;
};

HALVO_VIEW_TEST_MAIN(OrderInfoSheetsScreenshotTest)
#include "test_orderinfosheets_screenshot.moc"
