/*
 * Builds the expectations for the dialog that asks the user to confirm registering a computer last
 * registered to a different account. flipDeviceConfirm() collects the lists of the helpers into a
 * DialogUnderTest and returns it by value. DateLabel plays two parts, as the label for markup and
 * as the one for the detail, and usualText is the date that goes with it. That date also feeds the
 * focus rounds, so it is assigned before them.
 */
#include "DialogUnderTest.h"
#include "FlipDeviceConfirmDialog.h"

namespace KeshDialogTest {
namespace {

using OrbelPlayerX::FlipDeviceConfirmDialog;
using OrbelPlayerX::IFlipDeviceConfirmDialog;

// Used for RegisterButton in both texts() and controls(), so that the form's description and the
// one read through accessibility cannot drift apart.
const QString registerDescription =
    QStringLiteral("Registers this computer to the Orbel Account you have just logged in with.");

QList<FormObject> objects()
{
    return {
        {"DescriptionLabel", "QLabel", {{"minimumSize", QSize(0, 30)}, {"wordWrap", true}}},
        {"DateLabel",
         "QLabel",
         {{"sizePolicy", "Expanding/Preferred"},
          {"minimumSize", QSize(0, 30)},
          {"font", "bold"},
          {"wordWrap", true},
          {"openExternalLinks", false}}},
        {"NewEmailLabel", "QLabel", {{"minimumSize", QSize(0, 30)}}},
        {"LearnMore",
         "QLabel",
         {{"font", "normal"},
          {"alignment", int(Qt::AlignCenter)},
          {"openExternalLinks", false},
          {"textInteractionFlags", int(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard)}}},
        {"RegisterButton", "QPushButton", rowButton(QSize(100, 0))},
        {"CancelButton", "QPushButton", rowButton(QSize(100, 0))},
    };
}

// These are the form's texts before anything is filled in: the title is still Dialog,
// DescriptionLabel keeps its literal %1 and DateLabel holds a placeholder.
QList<FormText> texts()
{
    return {
        {"title before the first showing", "FlipDeviceConfirm", "windowTitle", "Dialog"},
        {"description", "DescriptionLabel", "text",
         "This %1 has been registered to a different Orbel Account in the last 12 months."},
        {"date", "DateLabel", "text", "(Dynamic text)"},
        {"new e-mail", "NewEmailLabel", "text", ""},
        {"learn more", "LearnMore", "text",
         "{link about_vod, underline, #0000ff: Click here to learn more.}"},
        {"register", "RegisterButton", "text", "Register"},
        {"cancel", "CancelButton", "text", "Cancel"},
        {"learn more description", "LearnMore", "accessibleDescription",
         "Link: opens a web page in your browser."},
        {"register description", "RegisterButton", "accessibleDescription", registerDescription},
    };
}

QList<KeyPress> keys()
{
    return {
        {"Return", "", Qt::Key_Return, "", false},
        {"Enter", "", Qt::Key_Enter, "", false},
        {"Return on Register", "RegisterButton", Qt::Key_Return, "", false},
        {"Return on Cancel", "CancelButton", Qt::Key_Return, "", false},
        {"Escape", "", Qt::Key_Escape, "", true},
    };
}

// LearnMore is listed as StaticText although it holds a link and takes the focus. Its name is the
// visible sentence alone, without the target and formatting that texts() writes in braces.
QList<AccessibleControl> controls()
{
    return {
        {"LearnMore", QAccessible::StaticText, "Click here to learn more.",
         "Link: opens a web page in your browser."},
        {"RegisterButton", QAccessible::Button, "Register", registerDescription},
        {"CancelButton", QAccessible::Button, "Cancel", ""},
    };
}

} // namespace

DialogUnderTest flipDeviceConfirm()
{
    DialogUnderTest dialog;
    dialog.formName = QStringLiteral("FlipDeviceConfirm");
    dialog.initialSize = QSize(533, 228);
    dialog.title = QStringLiteral("Confirm Registration");
    dialog.usualText = QStringLiteral("3 March 2025");
    reachThrough<FlipDeviceConfirmDialog, IFlipDeviceConfirmDialog>(&dialog);
    dialog.markupLabel = QStringLiteral("DateLabel");
    dialog.detail.label = QStringLiteral("DateLabel");
    // The same 30 as the minimum height of DateLabel in objects(); a change to one needs the
    // other.
    dialog.detail.minimumHeight = 30;
    dialog.objects = objects();
    dialog.tabOrder = QStringList{"LearnMore", "RegisterButton", "CancelButton"};
    dialog.texts = texts();
    dialog.keys = keys();
    // The target about_vod also stands in the braces of the LearnMore row in texts(), and the two
    // must match.
    dialog.links = {{"learn more", "LearnMore", "about_vod"}};
    // Both rounds start from RegisterButton and end there. From the tab order LearnMore,
    // RegisterButton, CancelButton, Tab gives CancelButton, then wraps to LearnMore; Backtab gives
    // LearnMore first and wraps to CancelButton.
    dialog.focusRounds = {
        {"Tab", Qt::Key_Tab, dialog.usualText, {"CancelButton", "LearnMore", "RegisterButton"}},
        {"Backtab", Qt::Key_Backtab, dialog.usualText, {"LearnMore", "CancelButton", "RegisterButton"}},
    };
    dialog.controls = controls();
    return dialog;
}

} // namespace KeshDialogTest
