#pragma once

#include "Input.h"
#include "ModalScript.h"
#include "RequiredDialogFont.h"

#include <QDialog>
#include <QString>
#include <QStringList>

#include <functional>

namespace KeshTest {

// The tests drive the dialogs with the demo player's driver, under their own namespace.
using ModalDriver::clickLink;
using ModalDriver::ModalScript;
using ModalDriver::pressKey;
using ModalDriver::rejectAllModals;

// Reaches the widgets of the real dialogs by object name, as a user would find them by sight.
class DialogAccess
{
public:
    // The child of `dialog` with that object name. A dialog without it ends the test run, naming what is
    // missing, rather than crashing it.
    template <class Widget>
    static Widget* widget(const QWidget* dialog, const QString& objectName)
    {
        auto* found = dialog->findChild<Widget*>(objectName);
        if (!found) {
            missing(dialog, objectName);
        }
        return found;
    }

    // The one top-level dialog with that object name: the dialog of the presenter under test, also while
    // it is hidden.
    static QDialog* dialogNamed(const QString& objectName);

    static void click(QWidget* dialog, const QString& buttonName);
    // Ends the dialog the way a user would: "Escape", "close button" (the window's), or a button's name.
    static void leave(QWidget* dialog, const QString& way);
    static void type(QWidget* dialog, const QString& inputName, const QString& text);
    static bool isEnabled(QWidget* dialog, const QString& widgetName);
    // "enabled" or "disabled" when all the named widgets are, else "mixed".
    static QString buttons(QWidget* dialog, const QStringList& buttonNames);
    static QString text(QWidget* dialog, const QString& labelName);

    // "open", or how the dialog was last closed: "accepted" or "rejected".
    static QString closedAs(const QDialog* dialog);

    // What a dialog's error label holds after it was given `message`, in the red the dialogs take on the
    // application's palette.
    static QString inRed(const QString& message);

    // Starts the script, makes the blocking call and tells whether every step ran and nothing timed out.
    static bool run(ModalScript& script, const std::function<void()>& blockingCall);

private:
    [[noreturn]] static void missing(const QWidget* dialog, const QString& objectName);
};

} // namespace KeshTest
