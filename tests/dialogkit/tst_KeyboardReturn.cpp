#include "KeyboardReturn.h"

#include <QDialog>
#include <QWidget>
#include <QWindow>
#include <QtTest>

using OrbelPlayerX::KeyboardReturn;

namespace {

// A player's window with a modal dialog over it, watched as the forms are.
struct Desktop
{
    Desktop()
    {
        player.resize(400, 300);
        player.show();
        dialog = new QDialog(&player);
        dialog->setModal(true);
        new KeyboardReturn(dialog);
    }

    QWidget player;
    QDialog* dialog;
};

} // namespace

// While a dialog runs, a window it blocks that takes the focus hands it back; a window the dialog does not
// block keeps it.
class KeyboardReturnTest : public QObject
{
    Q_OBJECT

private slots:
    void theBlockedPlayerHandsTheFocusBack();
    void aDialogOpenedOverItKeepsTheFocus();

private:
    static bool activates(QWidget* widget);
    static QWindow* focusAfterActivating(QWidget* widget);
};

bool KeyboardReturnTest::activates(QWidget* widget)
{
    widget->windowHandle()->requestActivate();
    return QTest::qWaitFor([widget] { return QGuiApplication::focusWindow() == widget->windowHandle(); },
                           1000);
}

// The focus once the activation and whatever it set off have been handled.
QWindow* KeyboardReturnTest::focusAfterActivating(QWidget* widget)
{
    widget->windowHandle()->requestActivate();
    QTest::qWait(100);
    return QGuiApplication::focusWindow();
}

void KeyboardReturnTest::theBlockedPlayerHandsTheFocusBack()
{
    Desktop desktop;
    desktop.dialog->show();
    QVERIFY(activates(desktop.dialog));

    QCOMPARE(focusAfterActivating(&desktop.player), desktop.dialog->windowHandle());
}

void KeyboardReturnTest::aDialogOpenedOverItKeepsTheFocus()
{
    Desktop desktop;
    desktop.dialog->show();
    QVERIFY(activates(desktop.dialog));
    QDialog over(desktop.dialog);
    over.setModal(true);
    over.show();

    QCOMPARE(focusAfterActivating(&over), over.windowHandle());
}

QTEST_MAIN(KeyboardReturnTest)
#include "tst_KeyboardReturn.moc"
