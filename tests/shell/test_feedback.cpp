/*
 * Drives one live root view in a real window and checks what appears over it when a view asks for
 * a toast, a confirmation, a form or a filter panel, and which answer comes back. Requests go in
 * through the gallery state, the helpers or QML, the window's presenter shows them, and the tests
 * press buttons, keys or the mouse and wait for the result. The window, gallery state, presenter
 * and router are shared by the tests, so those that enter the shell go back to /login themselves,
 * while cleanup restores the window size. Most waits poll, because resizes, page changes and popup
 * transitions finish through the event loop.
 */
#include "backend/environment.h"
#include "backend/localstorage.h"
#include "backend/realtime/notificationnotifier.h"
#include "backend/securestore.h"
#include "shell/feedback/contextnavigator.h"
#include "shell/feedback/filteradaptive.h"
#include "shell/feedback/toast.h"
#include "shell/feedback/viewcontext.h"
#include "shell/feedback/widgethelper.h"
#include "shell/feedback/widgetpresenterstate.h"
#include "shell/gallery/feedbackgallerystate.h"
#include "shell/routing/router.h"
#include "shell/startup/myappstate.h"
#include "shell/theme/contrast.h"
#include "shell/theme/themecontroller.h"

#include "awaittask.h"
#include "fakebackend.h"
#include "messagecapture.h"
#include "splashhold.h"
#include "viewtest.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QtTest>

using namespace halvo;

namespace {

// Takes a C string so that literals and the qPrintable of a data row can both be passed. The
// wrapper keeps nothing, so a call inside a QTRY macro looks the popup up afresh on each poll.
QObject *popupNamed(QQuickItem *root, const char *name)
{
    return test::popupNamed(root, QString::fromLatin1(name));
}

bool opened(const QObject *popup)
{
    return test::popupOpened(popup);
}

QQuickItem *popupItem(const QObject *popup)
{
    return test::popupItem(popup);
}

} // namespace

// Toasts, confirmations and forms, shown by the root view's presenter for a state object that
// awaits them; the choice of dialog or sheet by the width the calling view sees.
class FeedbackTest : public QObject {
    Q_OBJECT
private slots:
    // The server address, the store and a saved user have to be in place before loadRoot, so that
    // start-up code in the root view finds them. Qt Test runs this once, ahead of the other slots.
    void initTestCase()
    {
        test::prepareViewTest();
        test::holdSplash();
        Environment::loadFromString("API_BASE_URL=" + m_server.baseUrl() + "\n");
        LocalStorage::setSecureStore(std::make_shared<MemorySecureStore>());
        LoginResponseFields record;
        record.id = QStringLiteral("u1");
        record.name = QStringLiteral("Ann");
        record.status = QStringLiteral("ACTIVE");
        // Waited for, so that the record is saved before the root view loads.
        test::await(LocalStorage::saveAuthData(LoginResponse(record)));
        // Created just before the load: a warning logged while the root view loads or is first
        // shown fails the whole run, and the joined text is printed as the reason.
        test::MessageCapture capture;
        QCOMPARE(m_view.loadRoot(), QString());
        QVERIFY(m_view.showExposed());
        QVERIFY2(capture.warnings().isEmpty(), qPrintable(capture.warnings().join('\n')));
        // The state object is built with the fixture, before a root object exists, so it gets its
        // calling view here. The later calls on m_state ask from this view.
        m_state.setView(m_view.rootObject());
        // Later tests use the presenter without a null check, so its presence is settled here.
        QVERIFY(WidgetPresenterState::forWindow(&m_view));
    }

    // Qt Test runs this after every test function and every data row, so rows that change the
    // window's width don't affect one another.
    void cleanup()
    {
        // Nothing stays open for the next test.
        QTRY_VERIFY(!WidgetPresenterState::forWindow(&m_view)->open());
        // Several tests count on 1000 by 700, for example the toast frame and the grabbed pixel.
        // The resize reaches the root object later, hence the wait on its width.
        m_view.resize(1000, 700);
        QTRY_COMPARE(m_view.rootObject()->width(), 1000.0);
    }

    // The light and dark columns hold the colour of the type itself, as 0xAARRGGBB, before it is
    // laid on a surface.
    void toastColours_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QRgb>("light");
        QTest::addColumn<QRgb>("dark");
        // Read from the themes and not written as numbers, so the fallback rows stay right when a
        // palette changes.
        const QRgb lightPrimary = lightThemeColors().primary.rgba();
        const QRgb darkPrimary = darkThemeColors().primary.rgba();
        QTest::newRow("success") << "success" << 0xFF4CAF50u << 0xFF4CAF50u;
        QTest::newRow("warning") << "warning" << 0xFFFFAB40u << 0xFFFFAB40u;
        QTest::newRow("error") << "error" << 0xFFFF5252u << 0xFFFF5252u;
        // The alpha 0x1A is 26 of 255, about a tenth opaque, against FF in the three rows above.
        // That is why toastColours expects the page's text colour for this type.
        QTest::newRow("info") << "info" << 0x1AFFFFFFu << 0x1AFFFFFFu;
        // The comparison is exact and case-sensitive: anything else is the primary colour.
        QTest::newRow("capitals") << "Success" << lightPrimary << darkPrimary;
        QTest::newRow("all capitals") << "ERROR" << lightPrimary << darkPrimary;
        QTest::newRow("empty") << "" << lightPrimary << darkPrimary;
        QTest::newRow("other") << "promo" << lightPrimary << darkPrimary;
        // The leading space is enough to miss "info", which shows that the type isn't trimmed
        // before it is compared.
        QTest::newRow("padded") << " info" << lightPrimary << darkPrimary;
    }

    // Checks two stages: typeBackground gives the raw colour of the type, then ofType lays it over
    // the theme's surface and adjusts it to the text. The second expectation is worked out with
    // the same Contrast helpers, so it proves that they are applied in this order, not that their
    // own results are right.
    void toastColours()
    {
        QFETCH(QString, type);
        QFETCH(QRgb, light);
        QFETCH(QRgb, dark);
        const ThemeData lightTheme = buildLightTheme();
        const ThemeData darkTheme = buildDarkTheme();
        QCOMPARE(Toast::typeBackground(type, lightTheme).rgba(), light);
        QCOMPARE(Toast::typeBackground(type, darkTheme).rgba(), dark);
        const Toast toast = Toast::ofType(QStringLiteral("m"), type, lightTheme);
        // Solid, on the surface, in the shade of the type's colour that its text reads on.
        QCOMPARE(toast.background,
            Contrast::readable(
                Contrast::over(QColor::fromRgba(light), lightThemeColors().surface), toast.foreground));
        const Toast darkToast = Toast::ofType(QStringLiteral("m"), type, darkTheme);
        QCOMPARE(darkToast.background,
            Contrast::readable(
                Contrast::over(QColor::fromRgba(dark), darkThemeColors().surface), darkToast.foreground));
        // Text on a mostly clear background ("info") takes the page's text colour.
        QCOMPARE(toast.foreground,
            type == "info" ? lightThemeColors().textPrimary : lightTheme.components.snackBarText);
        QCOMPARE(Toast::ofType(QStringLiteral("m"), type, darkTheme).foreground,
            type == "info" ? darkThemeColors().textPrimary : darkTheme.components.snackBarText);
        // The shape and the time don't depend on the type. The 4000 ms matter elsewhere too: tests
        // that wait for a toast to end allow 6000 ms, which leaves 2000 ms to spare.
        QVERIFY(!toast.floating);
        QCOMPARE(toast.radius, 0.0);
        QCOMPARE(toast.durationMs, 4000);
    }

    void toastDocksAtTheBottomOfThePageFrameAndQueues()
    {
        test::MessageCapture capture;
        WidgetPresenterState *presenter = WidgetPresenterState::forWindow(&m_view);
        // Both toasts are asked for before the event loop runs again. The first is shown at once,
        // which is why toastShown is checked without polling, and the second has to wait.
        m_state.showToast(QStringLiteral("success"));
        m_state.showToast(QStringLiteral("error"));
        QVERIFY(presenter->toastShown());
        QCOMPARE(presenter->toast().message, FeedbackGalleryState::sampleMessage("success"));
        // The toast on show isn't counted: two were asked for, one is shown and one is queued.
        QCOMPARE(presenter->queuedToasts(), 1);
        // Outside the shell the frame is the window.
        QCOMPARE(presenter->toastFrame(), QRectF(0, 0, 1000, 700));
        // Searched from the window's content item and not from the root object, because the toast
        // host is a direct child of the content item.
        QQuickItem *bar = test::waitForItem(m_view.contentItem(), QStringLiteral("toastBar"));
        QVERIFY(bar);
        // Maps the bar's lower edge to the scene, so the test holds for any bar height: the edge
        // has to come to rest at 700, the height of the window.
        QTRY_COMPARE(bar->mapToScene(QPointF(0, bar->height())).y(), 700.0);
        QCOMPARE(bar->width(), 1000.0);
        // The sample is taken at half the width and 3 pixels above the lower edge of 700. The
        // image is indexed in its own pixels, so the point matches the window's coordinates at a
        // device pixel ratio of 1.
        const QImage picture = m_view.grabWindow();
        // Drawn solid in the toast's background (green, in the shade its text reads on).
        QCOMPARE(picture.pixelColor(500, 697).rgba(), presenter->toast().background.rgba());
        // The next one follows when the first has had its time.
        QTRY_COMPARE_WITH_TIMEOUT(
            presenter->toast().message, FeedbackGalleryState::sampleMessage("error"), 6000);
        // Waits until the second toast has gone as well, so that it isn't still on show when the
        // next test asks for its own.
        QTRY_VERIFY_WITH_TIMEOUT(!presenter->toastShown(), 6000);
        QCOMPARE(presenter->queuedToasts(), 0);
        QVERIFY2(capture.warnings().isEmpty(), qPrintable(capture.warnings().join('\n')));
    }

    void toastInsideTheShellDocksToThePageArea()
    {
        WidgetPresenterState *presenter = WidgetPresenterState::forWindow(&m_view);
        // Opening a shell page changes the frame: a toast asked for from that page docks to the
        // page's rectangle instead of the window's.
        Router::instance()->go("/pharmacies");
        QQuickItem *page = test::waitForItem(m_view.rootObject(), QStringLiteral("PharmaciesScreen"));
        QVERIFY(page);
        WidgetHelper::showToast(page, QStringLiteral("Saved"), QStringLiteral("success"));
        // In scene coordinates, because the frame is compared in those. The page starts to the
        // right of the rail, so its local origin isn't the scene's.
        const QRectF area = page->mapRectToScene(QRectF(0, 0, page->width(), page->height()));
        QTRY_VERIFY(presenter->toastShown());
        QCOMPARE(presenter->toastFrame(), area);
        QVERIFY(area.x() > 0); // right of the rail
        QTRY_VERIFY_WITH_TIMEOUT(!presenter->toastShown(), 6000);
        // The router is shared and cleanup doesn't reset it, so the test leaves the shell itself.
        // Otherwise the next one would start with the page area as its frame.
        Router::instance()->go("/login");
    }

    // There are three outcomes and not two: a button gives true or false, and closing the dialog
    // without choosing gives none. The last column is how far the state's count of confirmed
    // actions must rise.
    void confirmation_data()
    {
        QTest::addColumn<QString>("way");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<int>("wentOn");
        QTest::newRow("confirm") << "confirm"
                                 << "true" << 1;
        QTest::newRow("cancel") << "cancel"
                                << "false" << 0;
        QTest::newRow("tap outside") << "outside"
                                     << "none" << 0;
        QTest::newRow("escape") << "escape"
                                << "none" << 0;
        QTest::newRow("back") << "back"
                              << "none" << 0;
    }

    void confirmation()
    {
        QFETCH(QString, way);
        QFETCH(QString, answer);
        QFETCH(int, wentOn);
        test::MessageCapture capture;
        // The state object lives through all rows, so the count is compared with its value before
        // this row: 1 more after confirm, unchanged after the others.
        const int before = m_state.confirmedCount();
        // Set up before the question is asked, so that no signal is missed. The wait further down
        // is for exactly one change between asking and answering.
        QSignalSpy answered(&m_state, &FeedbackGalleryState::changed);
        // Taken before the dialog opens and compared at the end, to show that the answer, and
        // above all the back key, left the routes as they were.
        const QString stackBefore = Router::instance()->describe();
        m_state.confirm(
            QStringLiteral("Cancel order"), QStringLiteral("Are you sure you want to cancel it?"));
        QQuickItem *root = m_view.rootObject();
        QTRY_VERIFY(opened(popupNamed(root, "confirmDialog")));
        QObject *dialog = popupNamed(root, "confirmDialog");
        QVERIFY(WidgetPresenterState::forWindow(&m_view)->open());
        QCOMPARE(dialog->property("title").toString(), QStringLiteral("Cancel order"));
        QObject *cancel = dialog->findChild<QObject *>("confirmCancel");
        QObject *confirm = dialog->findChild<QObject *>("confirmConfirm");
        QVERIFY(cancel && confirm);
        QCOMPARE(cancel->property("text").toString(), QStringLiteral("Cancel"));
        QCOMPARE(confirm->property("text").toString(), QStringLiteral("Confirm"));
        // Read from the controller's current colours, so the check holds whichever theme is
        // active.
        QCOMPARE(cancel->property("textColor").value<QColor>(), ThemeController::instance()->colors().error);
        QCOMPARE(
            confirm->property("textColor").value<QColor>(), ThemeController::instance()->colors().primary);

        // Qt Quick gives active focus to an item only in an active window, and the Escape and back
        // rows depend on key handling there.
        QVERIFY(m_view.activate());
        // The two buttons are triggered by emitting their clicked signal, which tests what follows
        // a click and not the hit area. The outside tap and the keys are sent as real events to
        // the window; (5, 5) is a corner the dialog doesn't reach, and the last case sends
        // Alt+Left as the back request.
        if (way == "confirm")
            QVERIFY(QMetaObject::invokeMethod(confirm, "clicked"));
        else if (way == "cancel")
            QVERIFY(QMetaObject::invokeMethod(cancel, "clicked"));
        else if (way == "outside")
            QTest::mouseClick(&m_view, Qt::LeftButton, {}, QPoint(5, 5));
        else if (way == "escape")
            QTest::keyClick(&m_view, Qt::Key_Escape);
        else
            QTest::keyClick(&m_view, Qt::Key_Left, Qt::AltModifier);
        QTRY_COMPARE(answered.size(), 1);
        QCOMPARE(m_state.lastAnswer(), answer);
        QCOMPARE(m_state.confirmedCount(), before + wentOn);
        // The answer can arrive while the popup is still closing, so closing is waited for
        // separately.
        QTRY_VERIFY(!WidgetPresenterState::forWindow(&m_view)->open());
        // A back request closed only the dialog.
        QCOMPARE(Router::instance()->describe(), stackBefore);
        // Makes sure that the key which closed the confirmation wasn't also taken as a request to
        // leave the app.
        QVERIFY(!opened(popupNamed(root, "exitDialog")));
        QVERIFY2(capture.warnings().isEmpty(), qPrintable(capture.warnings().join('\n')));
    }

    // Banners and toasts are drawn above an open confirmation.
    void bannersStayAboveAConfirmation()
    {
        m_state.confirm(QStringLiteral("Remove"), QStringLiteral("Remove it?"));
        QTRY_VERIFY(opened(popupNamed(m_view.rootObject(), "confirmDialog")));
        QObject *dialog = popupNamed(m_view.rootObject(), "confirmDialog");
        // Sent through the app's own notifications and not the gallery state, so the banner takes
        // the route of a real one while the dialog is open.
        MyAppState::notifications()->addNotification(InAppNotification(InAppNotificationFields{
            QStringLiteral("INFO"), QStringLiteral("New order"), QStringLiteral("O7")}));
        QQuickItem *content = m_view.contentItem();
        QTRY_COMPARE(test::visibleItems(content, "inAppBanner").size(), 1);
        QQuickItem *layer = test::findItem(content, QStringLiteral("notificationLayer"));
        // The parent of the popup's item is the layer that holds the open popups, and its z is
        // what the banners and toasts have to beat.
        QQuickItem *overlay = popupItem(dialog)->parentItem();
        QQuickItem *toasts = test::findItem(content, QStringLiteral("toastHost"));
        QVERIFY(layer && overlay && toasts);
        // The z values of items can be compared only among siblings. The three parent checks
        // therefore come first; without them the comparisons below would prove nothing. The full
        // order is popups, then toasts, then banners on top.
        QCOMPARE(layer->parentItem(), content);
        QCOMPARE(overlay->parentItem(), content);
        QCOMPARE(toasts->parentItem(), content);
        QVERIFY(layer->z() > overlay->z());
        // A toast of the page, and one asked for from the dialog, lie over the dialog and its
        // dim layer.
        m_state.showToast(QStringLiteral("info"));
        QTRY_VERIFY(WidgetPresenterState::forWindow(&m_view)->toastShown());
        QVERIFY(toasts->z() > overlay->z());
        QQuickItem *cancel = test::visibleItem(content, QStringLiteral("confirmCancel"));
        QVERIFY(cancel);
        // The context is a button inside the dialog, so the helper has to find the presenter from
        // an item in the popup layer too. The "info" toast is still ahead of this one, so the wait
        // must outlast its 4000 ms.
        WidgetHelper::showToast(cancel, QStringLiteral("From the dialog"), QStringLiteral("error"));
        QTRY_COMPARE_WITH_TIMEOUT(WidgetPresenterState::forWindow(&m_view)->toast().message,
            QStringLiteral("From the dialog"), 6000);
        QVERIFY(toasts->z() > overlay->z());
        QVERIFY(layer->z() > toasts->z());
        // The answer still arrives.
        QVERIFY(QMetaObject::invokeMethod(dialog->findChild<QObject *>("confirmConfirm"), "clicked"));
        QTRY_COMPARE(m_state.lastAnswer(), QStringLiteral("true"));
        // The banner goes away by itself. Waiting for that keeps it from covering the window in
        // the next test.
        QTRY_VERIFY_WITH_TIMEOUT(test::visibleItems(content, "inAppBanner").isEmpty(), 8000);
    }

    // The form's dialog or sheet (above 600: dialog) and the filter's panel or sheet (the mobile
    // class, below 600: sheet), by the width the calling view sees.
    void presentationByWidth_data()
    {
        QTest::addColumn<double>("width");
        QTest::addColumn<int>("form");
        QTest::addColumn<int>("panel");
        const int dialog = int(WidgetHelper::FormPresentation::Dialog);
        const int sheet = int(WidgetHelper::FormPresentation::BottomSheet);
        const int side = int(FilterAdaptive::PanelPresentation::SidePanel);
        const int bottom = int(FilterAdaptive::PanelPresentation::BottomSheet);
        QTest::newRow("0") << 0.0 << sheet << bottom;
        QTest::newRow("420") << 420.0 << sheet << bottom;
        QTest::newRow("599") << 599.0 << sheet << bottom;
        // The half values guard against rounding to whole pixels: 599.5 rounded up would be 600
        // and would turn the filter's sheet into a side panel.
        QTest::newRow("599.5") << 599.5 << sheet << bottom;
        // The one row where the two rules part: 600 isn't above 600, so the form stays a sheet,
        // and it isn't below 600 either, so the filter is already a side panel.
        QTest::newRow("600") << 600.0 << sheet << side;
        // Cut down to a whole number this would be 600, and the form would wrongly be a sheet.
        QTest::newRow("600.5") << 600.5 << dialog << side;
        QTest::newRow("601") << 601.0 << dialog << side;
        QTest::newRow("1280") << 1280.0 << dialog << side;
    }

    void presentationByWidth()
    {
        QFETCH(double, width);
        QFETCH(int, form);
        QFETCH(int, panel);
        QCOMPARE(int(WidgetHelper::formPresentationFor(width)), form);
        QCOMPARE(int(FilterAdaptive::presentationFor(width)), panel);
    }

    // The width is the page area's inside the shell and the window's outside: beside the
    // expanded rail (240) a window of 830 leaves 590, of 840 leaves 600, of 841 leaves 601.
    void widthSeenByTheView_data()
    {
        QTest::addColumn<int>("windowWidth");
        QTest::addColumn<bool>("inShell");
        QTest::addColumn<double>("seen");
        QTest::newRow("window 599") << 599 << false << 599.0;
        QTest::newRow("window 600") << 600 << false << 600.0;
        QTest::newRow("window 601") << 601 << false << 601.0;
        QTest::newRow("shell 830") << 830 << true << 590.0;
        QTest::newRow("shell 840") << 840 << true << 600.0;
        QTest::newRow("shell 841") << 841 << true << 601.0;
    }

    void widthSeenByTheView()
    {
        QFETCH(int, windowWidth);
        QFETCH(bool, inShell);
        QFETCH(double, seen);
        m_view.resize(windowWidth, 700);
        QTRY_COMPARE(m_view.rootObject()->width(), double(windowWidth));
        // Outside the shell the root object stands for the calling view; inside it, the opened
        // page does.
        QQuickItem *context = m_view.rootObject();
        if (inShell) {
            context = shellPageWithExpandedRail(windowWidth);
            QVERIFY(context);
            // The helper returns without waiting for its last resize, so the page's new width has
            // to be awaited before it is read.
            QTRY_COMPARE(context->width(), seen);
        }
        QCOMPARE(ViewContext::mediaSizeOf(context).width(), seen);
        // The rail takes away width but no height, so 700 is expected in both cases.
        QCOMPARE(ViewContext::mediaSizeOf(context).height(), 700.0);
        Router::instance()->go("/login");
    }

    // A form shows as a dialog on a wide window and as a sheet on a narrow one, and closes
    // itself with Navigator.pop.
    void formAsDialogOrSheet_data()
    {
        QTest::addColumn<int>("windowWidth");
        QTest::addColumn<QString>("popup");
        QTest::newRow("wide") << 1000 << "formDialog";
        QTest::newRow("601") << 601 << "formDialog";
        QTest::newRow("600") << 600 << "formSheet";
        QTest::newRow("narrow") << 420 << "formSheet";
    }

    void formAsDialogOrSheet()
    {
        QFETCH(int, windowWidth);
        QFETCH(QString, popup);
        test::MessageCapture capture;
        m_view.resize(windowWidth, 700);
        QTRY_COMPARE(m_view.rootObject()->width(), double(windowWidth));
        // The component lives on this test's stack while the popup uses it, so the test waits for
        // the presenter to be closed before it ends.
        QQmlComponent form(m_view.engine());
        // The form closes itself from inside, without a value. Its implicit height of 320 is what
        // the sheet's height is worked out from below.
        form.setData("import QtQuick\nimport QtQuick.Controls\nimport Halvo\n"
                     "Item { objectName: \"sampleForm\"; implicitHeight: 320\n"
                     "  Button { objectName: \"saveForm\"; text: \"Save\"; onClicked: Navigator.pop() } }",
            QUrl());
        QVERIFY2(form.isReady(), qPrintable(form.errorString()));
        m_state.showForm(&form);
        // The popup may not exist yet, so the lookup sits inside the polled expression. It is
        // repeated below to keep the pointer.
        QTRY_VERIFY(opened(popupNamed(m_view.rootObject(), qPrintable(popup))));
        QObject *shown = popupNamed(m_view.rootObject(), qPrintable(popup));
        QQuickItem *item = popupItem(shown);
        if (popup == "formDialog") {
            // A dialog is 700 wide unless the window leaves less than that after 100: for 1000 it
            // is min(700, 900) = 700, for 601 it is min(700, 501) = 501.
            QCOMPARE(item->width(), std::min(700.0, windowWidth - 100.0));
            QCOMPARE(item->height(), 600.0);
        } else {
            QCOMPARE(item->width(), double(windowWidth));
            QCOMPARE(item->height(), 48.0 + 320.0); // the handle's row and the content
        }
        QQuickItem *save = test::visibleItem(m_view.contentItem(), QStringLiteral("saveForm"));
        QVERIFY(save);
        QVERIFY(QMetaObject::invokeMethod(save, "clicked"));
        QTRY_VERIFY(!WidgetPresenterState::forWindow(&m_view)->open());
        QVERIFY2(capture.warnings().isEmpty(), qPrintable(capture.warnings().join('\n')));
    }

    // Inside the shell the page area decides, not the window: beside the expanded rail (240) a
    // window of 830 leaves the page 590, a sheet; one of 1000 leaves 760, a dialog.
    void formInsideTheShellFollowsThePageArea_data()
    {
        QTest::addColumn<int>("windowWidth");
        QTest::addColumn<QString>("popup");
        QTest::newRow("830") << 830 << "formSheet";
        QTest::newRow("1000") << 1000 << "formDialog";
    }

    void formInsideTheShellFollowsThePageArea()
    {
        QFETCH(int, windowWidth);
        QFETCH(QString, popup);
        QQuickItem *page = shellPageWithExpandedRail(windowWidth);
        QVERIFY(page);
        // The page's width picks the presentation, so it must have settled before the form is
        // asked for: 830 - 240 = 590 gives the sheet, although the window itself is wider than
        // 600.
        QTRY_COMPARE(page->width(), windowWidth - 240.0);
        QQmlComponent form(m_view.engine());
        form.setData("import QtQuick\nItem { implicitHeight: 200 }", QUrl());
        WidgetHelper::showBottomSheetOrDialog(PresentedContent(&form), page);
        QTRY_VERIFY(opened(popupNamed(m_view.rootObject(), qPrintable(popup))));
        // This form has no button of its own, so the presenter closes it from outside.
        QVERIFY(WidgetPresenterState::forWindow(&m_view)->dismissTop());
        QTRY_VERIFY(!WidgetPresenterState::forWindow(&m_view)->open());
        Router::instance()->go("/login");
    }

    // A filter panel answers the value it applies, and none for every other way out; on a wide
    // window it is the side panel, on a narrow one the sheet.
    void filterPanel_data()
    {
        QTest::addColumn<int>("windowWidth");
        QTest::addColumn<QString>("way");
        QTest::addColumn<QString>("answer");
        // Two widths by five ways out make ten rows, so both presentations have to treat each way
        // out alike.
        for (const int width : {1000, 420}) {
            const QByteArray form = width > 600 ? "side panel" : "sheet";
            QTest::newRow(form + ", apply") << width << "apply"
                                            << "status=NEW";
            QTest::newRow(form + ", barrier") << width << "barrier"
                                              << "none";
            QTest::newRow(form + ", close button") << width << "close"
                                                   << "none";
            QTest::newRow(form + ", escape") << width << "escape"
                                             << "none";
            QTest::newRow(form + ", back") << width << "back"
                                           << "none";
        }
    }

    void filterPanel()
    {
        QFETCH(int, windowWidth);
        QFETCH(QString, way);
        QFETCH(QString, answer);
        test::MessageCapture capture;
        m_view.resize(windowWidth, 700);
        QTRY_COMPARE(m_view.rootObject()->width(), double(windowWidth));
        QQmlComponent panel(m_view.engine());
        // The header brings the close button that the "close" row looks for. The Apply button pops
        // with a string, and that string must arrive unchanged as the state's last filter.
        panel.setData("import QtQuick\nimport QtQuick.Controls\nimport Halvo\n"
                      "Column { FilterPanelHeader { width: parent.width; title: \"Filter & Sort Orders\";"
                      " icon: Icons.lucide(\"filter\") }\n"
                      "  Button { objectName: \"applyFilter\"; text: \"Apply\"; onClicked: "
                      "Navigator.pop(\"status=NEW\") } }",
            QUrl());
        QVERIFY2(panel.isReady(), qPrintable(panel.errorString()));
        QSignalSpy answered(&m_state, &FeedbackGalleryState::changed);
        m_state.openFilter(&panel);
        const char *name = windowWidth > 600 ? "filterSidePanel" : "filterSheet";
        QTRY_VERIFY(opened(popupNamed(m_view.rootObject(), name)));
        QQuickItem *item = popupItem(popupNamed(m_view.rootObject(), name));
        if (windowWidth > 600) {
            QCOMPARE(item->width(), 420.0);
            QCOMPARE(item->height(), 700.0);
            // The width and height are checked at once, but the panel's x is awaited because it
            // may still be sliding in. It comes to rest against the right edge, at 1000 - 420 =
            // 580.
            QTRY_COMPARE(item->x(), windowWidth - 420.0);
        } else {
            QCOMPARE(item->width(), double(windowWidth));
            // Without a factor from the caller the sheet takes nine tenths of the window: 630 of
            // 700.
            QCOMPARE(item->height(), 700 * 0.9);
        }
        QVERIFY(m_view.activate());
        if (way == "apply") {
            QVERIFY(QMetaObject::invokeMethod(test::visibleItem(item, "applyFilter"), "clicked"));
        } else if (way == "barrier") {
            // The point is clear of both forms: the side panel starts at x = 580, and the sheet
            // leaves the top 70 of the window's 700 free.
            QTest::mouseClick(&m_view, Qt::LeftButton, {}, QPoint(5, 5));
        } else if (way == "close") {
            QQuickItem *close = test::visibleItem(item, "headerClose");
            QVERIFY(close);
            QVERIFY(QMetaObject::invokeMethod(close, "clicked"));
        } else if (way == "escape") {
            QTest::keyClick(&m_view, Qt::Key_Escape);
        } else {
            QTest::keyClick(&m_view, Qt::Key_Left, Qt::AltModifier);
        }
        QTRY_COMPARE(answered.size(), 1);
        QCOMPARE(m_state.lastFilter(), answer);
        QTRY_VERIFY(!WidgetPresenterState::forWindow(&m_view)->open());
        QVERIFY2(capture.warnings().isEmpty(), qPrintable(capture.warnings().join('\n')));
    }

    // A factor given by the caller sets the sheet's height; the header follows the theme.
    void filterSheetHeightAndHeaderColours()
    {
        m_view.resize(420, 700);
        QTRY_COMPARE(m_view.rootObject()->width(), 420.0);
        QQmlComponent panel(m_view.engine());
        panel.setData("import QtQuick\nItem {}", QUrl());
        // The factor of 0.85 gives 595 of 700 instead of the default 630, so a factor that was
        // ignored would show in the height.
        m_state.openFilter(&panel, 0.85);
        QTRY_VERIFY(opened(popupNamed(m_view.rootObject(), "filterSheet")));
        QCOMPARE(popupItem(popupNamed(m_view.rootObject(), "filterSheet"))->height(), 700 * 0.85);
        QVERIFY(WidgetPresenterState::forWindow(&m_view)->dismissTop());
        QTRY_COMPARE(m_state.lastFilter(), QStringLiteral("none"));

        const QColor border = lightThemeColors().border;
        const QColor primary = lightThemeColors().primary;
        // Both calls get the same colour, so the flag alone changes the opacity: 0.25 to 0.35 for
        // the border and 0.1 to 0.18 for the icon's tile.
        QCOMPARE(FilterAdaptive::headerBorderFor(border, false), withOpacity(border, 0.25));
        QCOMPARE(FilterAdaptive::headerBorderFor(border, true), withOpacity(border, 0.35));
        QCOMPARE(FilterAdaptive::iconTileFor(primary, false), withOpacity(primary, 0.1));
        QCOMPARE(FilterAdaptive::iconTileFor(primary, true), withOpacity(primary, 0.18));
    }

    // A page pushed without a location shows inside the shell, and answers what a view on it pops
    // with (as Navigator.pop does); a back request answers none.
    void pushedPageAnswersThroughItsView_data()
    {
        QTest::addColumn<QString>("way");
        QTest::addColumn<QVariant>("answer");
        QTest::newRow("popped with a value") << "pop" << QVariant(QStringLiteral("12.97,77.59"));
        // An invalid QVariant stands for no answer at all; the test turns it into an empty
        // optional when it compares.
        QTest::newRow("back") << "back" << QVariant();
    }

    void pushedPageAnswersThroughItsView()
    {
        QFETCH(QString, way);
        QFETCH(QVariant, answer);
        Router *router = Router::instance();
        router->go("/pharmacies");
        QVERIFY(test::waitForItem(m_view.rootObject(), QStringLiteral("PharmaciesScreen")));
        // The push returns a pending result, not a value. It is kept while the page is worked with
        // and moved into the await once the page has been popped.
        auto pushed = router->pushPage(QStringLiteral("PickerProbe"), {{"latitude", 12.97}});
        QQuickItem *slot = test::waitForItem(m_view.rootObject(), QStringLiteral("page:PickerProbe"));
        QVERIFY(slot);
        // QList::value gives null for an empty slot instead of reading out of range, so a page
        // that wasn't made fails at the next check.
        QQuickItem *page = slot->childItems().value(0);
        QVERIFY(page);
        // The page below stays covered while the pushed one is shown; the last wait of the test
        // sees it come back.
        QVERIFY(!test::visibleItem(m_view.rootObject(), QStringLiteral("PharmaciesScreen")));
        // The page lies in the shell: it gets the shell's scope.
        QVERIFY(page->property("shellScope").value<QObject *>());
        if (way == "pop") {
            // Pops from an item on the page, as a view would, so the answer has to find its way
            // from that item to the push that opened it.
            QVERIFY(ContextNavigator::popFrom(page, answer));
        } else {
            QVERIFY(m_view.activate());
            QTest::keyClick(&m_view, Qt::Key_Left, Qt::AltModifier);
        }
        const std::optional<QVariant> result = test::await(std::move(pushed));
        // Presence is compared before the value, so "no answer" and "an answer that is empty"
        // can't be mistaken for each other.
        QCOMPARE(result.has_value(), answer.isValid());
        if (result)
            QCOMPARE(*result, answer);
        QVERIFY(test::waitForItem(m_view.rootObject(), QStringLiteral("PharmaciesScreen")));
        router->go("/login");
    }

    // Content made in a file with bound component behaviour, and a module view by name with its
    // properties, both show.
    void contentKinds()
    {
        test::MessageCapture capture;
        QQmlComponent holder(m_view.engine());
        // With bound behaviour Qt refuses to create a component outside its own creation context.
        // The inner form reads page.label, so it can show "bound" only if the presenter creates it
        // in the context it came from.
        holder.setData("pragma ComponentBehavior: Bound\nimport QtQuick\nimport Halvo\n"
                       "Item { id: page; property string label: \"bound\"\n"
                       "  property Component form: Component { Item { objectName: \"boundForm\";"
                       " implicitHeight: 100; property string label: page.label } } }",
            QUrl(QStringLiteral("qrc:/bound.qml")));
        // The page owns the form component and supplies its label, so it has to stay alive until
        // the popup has closed.
        std::unique_ptr<QObject> page(holder.create());
        QVERIFY2(page, qPrintable(holder.errorString()));
        auto *form = page->property("form").value<QQmlComponent *>();
        QVERIFY(form);
        WidgetHelper::showBottomSheetOrDialog(PresentedContent(form), m_view.rootObject());
        QQuickItem *made = test::waitForItem(m_view.contentItem(), QStringLiteral("boundForm"));
        QVERIFY(made);
        QCOMPARE(made->property("label").toString(), QStringLiteral("bound"));
        QVERIFY(WidgetPresenterState::forWindow(&m_view)->dismissTop());
        QTRY_VERIFY(!WidgetPresenterState::forWindow(&m_view)->open());

        WidgetHelper::showBottomSheetOrDialog(PresentedContent::ofView(QStringLiteral("EmptyState"),
                                                  {{"title", QStringLiteral("Nothing to show")}}),
            m_view.rootObject());
        QQuickItem *empty = test::waitForItem(m_view.contentItem(), QStringLiteral("EmptyState"));
        QVERIFY(empty);
        QCOMPARE(empty->property("title").toString(), QStringLiteral("Nothing to show"));
        // The view fills the dialog: at a window width of 1000 that is min(700, 900) by 600,
        // whatever size the view would choose by itself.
        QCOMPARE(empty->size(), QSizeF(700, 600));
        QVERIFY(WidgetPresenterState::forWindow(&m_view)->dismissTop());
        QTRY_VERIFY(!WidgetPresenterState::forWindow(&m_view)->open());
        QVERIFY2(capture.warnings().isEmpty(), qPrintable(capture.warnings().join('\n')));
    }

    // The QML forms call back with the answer: true, a value, or undefined.
    void qmlCallbacks()
    {
        test::MessageCapture capture;
        QQmlComponent caller(m_view.engine());
        // Both results start as "unset", so a callback that was called with undefined can be told
        // from one that was never called.
        caller.setData("import QtQuick\nimport Halvo\n"
                       "Item { id: me; property var answer: \"unset\"; property var applied: \"unset\"\n"
                       "  property Component panel: Component { Item {} }\n"
                       "  function ask() { WidgetHelper.confirmAction(me, \"T\", \"M\", a => answer = a) }\n"
                       "  function filter() { FilterAdaptive.show(me, panel, 0, v => applied = v) } }",
            QUrl(QStringLiteral("qrc:/caller.qml")));
        std::unique_ptr<QObject> object(caller.create());
        QVERIFY2(object, qPrintable(caller.errorString()));
        auto *item = qobject_cast<QQuickItem *>(object.get());
        // The object is created without a visual parent. Placing it under the root puts it in the
        // window, through which the helpers find the presenter.
        item->setParentItem(m_view.rootObject());
        WidgetPresenterState *presenter = WidgetPresenterState::forWindow(&m_view);

        QVERIFY(QMetaObject::invokeMethod(item, "ask"));
        QTRY_VERIFY(opened(popupNamed(m_view.rootObject(), "confirmDialog")));
        QVERIFY(
            QMetaObject::invokeMethod(test::visibleItem(m_view.contentItem(), "confirmConfirm"), "clicked"));
        QTRY_COMPARE(item->property("answer"), QVariant(true));
        QTRY_VERIFY(!presenter->open());

        QVERIFY(QMetaObject::invokeMethod(item, "ask"));
        QTRY_VERIFY(presenter->open());
        QVERIFY(presenter->dismissTop());
        // JavaScript's undefined reads back as an invalid QVariant. The earlier answer was true,
        // so this change shows that the callback ran again after the dismissal.
        QTRY_VERIFY(!item->property("answer").isValid());
        QTRY_VERIFY(!presenter->open());

        QVERIFY(QMetaObject::invokeMethod(item, "filter"));
        // The calling item has no width of its own, yet the side panel opens: the choice follows
        // the area the item lies in, here 1000 wide, and not the item's size.
        QTRY_VERIFY(opened(popupNamed(m_view.rootObject(), "filterSidePanel")));
        // The newest request is the last in the list. It is answered directly, as the empty panel
        // has nothing to press, and the map must pass through the JavaScript callback and come
        // back with its key.
        PresentationRequest *request = presenter->requests()->requests().constLast();
        request->answer(QVariantMap{{"status", QStringLiteral("NEW")}});
        QTRY_COMPARE(item->property("applied").toMap().value("status"), QVariant(QStringLiteral("NEW")));
        QTRY_VERIFY(!presenter->open());
        QVERIFY2(capture.warnings().isEmpty(), qPrintable(capture.warnings().join('\n')));
    }

    // A window without a presenter answers none at once.
    void noPresenterAnswersNone()
    {
        test::MessageCapture capture;
        // This window never loads the root view, so it has no presenter. The call must still
        // finish, or whoever awaits it would hang.
        QQuickWindow bare;
        auto asking
            = WidgetHelper::confirmAction(bare.contentItem(), QStringLiteral("t"), QStringLiteral("m"));
        const std::optional<bool> answer = test::await(std::move(asking));
        // Tests that the optional is empty, not that the answer is false: a refusal would hold a
        // value and fail here.
        QVERIFY(!answer);
        QVERIFY(capture.contains(QStringLiteral("No presenter")));
    }

private:
    // A page of the shell opened on a wide window (so the rail starts expanded), then the window
    // resized to `width`.
    QQuickItem *shellPageWithExpandedRail(int width)
    {
        // Leaves the shell first, so that it is opened afresh at 1000 even when an earlier row
        // left it on a narrow window.
        Router::instance()->go("/login");
        m_view.resize(1000, 700);
        // The QTRY macros return without a value on failure, which a function returning a pointer
        // can't do. A timeout gives null instead, and the callers check for it.
        if (!QTest::qWaitFor([&] {
                return m_view.rootObject()->width() == 1000;
            }))
            return nullptr;
        Router::instance()->go("/pharmacies");
        QQuickItem *page = test::waitForItem(m_view.rootObject(), QStringLiteral("PharmaciesScreen"));
        // Not waited for here: the callers know the width they expect of the page and wait for
        // that.
        m_view.resize(width, 700);
        return page;
    }

    // Members are destroyed in reverse order, so the state object goes before the window whose
    // root it was given, and the server outlasts both.
    test::FakeBackend m_server;
    test::ViewWindow m_view;
    FeedbackGalleryState m_state;
};

// The generated main makes the application object before the fixture, which a window member needs.
// The .moc include has to follow, because a class with Q_OBJECT is defined in this source and not
// in a header.
QTEST_MAIN(FeedbackTest)
#include "test_feedback.moc"
