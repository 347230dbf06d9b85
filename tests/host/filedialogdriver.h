#pragma once

// The host's file dialogs driven as a user drives them: the widget dialog (never the platform's
// own), a name typed into its name field and Enter, or its Cancel button.
//
//   test::useWidgetFileDialogs();                    // in initTestCase
//   ... start what opens a dialog ...
//   QFileDialog *dialog = test::waitForFileDialog();
//   test::typeAndAccept(dialog, path);               // or test::cancel(dialog)
//   QTRY_VERIFY(test::fileDialogsGone());            // the answer has been handed on

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

namespace halvo::test {

inline void useWidgetFileDialogs()
{
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
}

inline QList<QFileDialog *> fileDialogs()
{
    QList<QFileDialog *> found;
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (auto *dialog = qobject_cast<QFileDialog *>(widget))
            found << dialog;
    return found;
}

// True once no file dialog is left, shown or not: the plugin deletes its dialog after answering.
inline bool fileDialogsGone()
{
    return fileDialogs().isEmpty();
}

// The file dialog that shows, once it is exposed; null when none came.
inline QFileDialog *waitForFileDialog(int timeoutMs = 10000)
{
    QFileDialog *shown = nullptr;
    (void)QTest::qWaitFor(
        [&shown] {
            for (QFileDialog *dialog : fileDialogs())
                if (dialog->isVisible())
                    shown = dialog;
            return shown != nullptr;
        },
        timeoutMs);
    return shown && QTest::qWaitForWindowExposed(shown) ? shown : nullptr;
}

inline QLineEdit *nameField(QFileDialog *dialog)
{
    return dialog ? dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")) : nullptr;
}

// Types `text` over what the name field holds and presses Enter.
inline void typeAndAccept(QFileDialog *dialog, const QString &text)
{
    QLineEdit *name = nameField(dialog);
    QVERIFY(name);
    // The completer's list comes and goes as the folder's model fills in a thread of its own and
    // would take Enter; typed text and Enter are what is driven here.
    name->setCompleter(nullptr);
    // The field is typed into once it has the keyboard: the dialog selects the files the field
    // names as its folder's model fills in, and writes their bare names over a field without the
    // keyboard, so a typed path would be looked for in the dialog's own folder.
    dialog->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(dialog));
    name->setFocus();
    QTRY_VERIFY(name->hasFocus());
    name->selectAll();
    if (!text.isEmpty()) {
        QTest::keyClicks(name, text);
        QCOMPARE(name->text(), text);
    }
    // The dialog enables its Open or Save button once its folder's model has seen the typed
    // names; Enter before that does nothing.
    auto *buttons = dialog->findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"));
    QVERIFY(buttons);
    QPushButton *accept = nullptr;
    for (QAbstractButton *button : buttons->buttons())
        if (buttons->buttonRole(button) == QDialogButtonBox::AcceptRole)
            accept = qobject_cast<QPushButton *>(button);
    QVERIFY(accept);
    QTRY_VERIFY_WITH_TIMEOUT(accept->isEnabled(), 10000);
    if (!text.isEmpty())
        QCOMPARE(name->text(), text);
    QTest::keyClick(name, Qt::Key_Return);
}

inline void cancel(QFileDialog *dialog)
{
    auto *buttons = dialog ? dialog->findChild<QDialogButtonBox *>(QStringLiteral("buttonBox")) : nullptr;
    QPushButton *cancelButton = buttons ? buttons->button(QDialogButtonBox::Cancel) : nullptr;
    QVERIFY(cancelButton);
    QTest::mouseClick(cancelButton, Qt::LeftButton);
}

} // namespace halvo::test
