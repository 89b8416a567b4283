/*
 * Builds the expectations for the dialog that tells the user the limit of registered players is
 * reached. deviceLimitReached() fills a DialogUnderTest from objects(), texts() and keys(), adds
 * the two accessible buttons in place and returns the result by value. Both buttons are plain push
 * buttons, and the table sets no links or focus rounds. The anonymous namespace lets the helpers
 * share their names with those of other tables in KeshDialogTest.
 */
#include "DeviceLimitReachedDialog.h"
#include "DialogUnderTest.h"

namespace KeshDialogTest {
namespace {

using OrbelPlayerX::DeviceLimitReachedDialog;
using OrbelPlayerX::IDeviceLimitReachedDialog;

QList<FormObject> objects()
{
    return {
        {"label", "QLabel", {{"minimumSize", QSize(0, 30)}, {"font", "bold"}, {"textFormat", "RichText"}}},
        {"AccountEmail", "QLabel", {{"minimumSize", QSize(0, 36)}, {"wordWrap", true}}},
        {"LinksLabel", "QLabel", {{"minimumSize", QSize(0, 36)}, {"wordWrap", true}}},
        {"line", "QFrame", {{"frameShape", "HLine"}, {"frameShadow", "Sunken"}}},
        {"OpenDeviceManagerButton", "QPushButton", rowButton(QSize(140, 0))},
        {"CancelButton", "QPushButton", rowButton(QSize(100, 0))},
    };
}

// AccountEmail is empty in the form; the sentence for it is in usualText. Texts in braces put the
// formatting before the colon and the words after it, so the heading reads Registered Player Limit
// Reached in bold #ff0000.
QList<FormText> texts()
{
    return {
        {"title before the first showing", "DeviceLimitReached", "windowTitle", "Dialog"},
        {"heading", "label", "text", "{#ff0000, bold: Registered Player Limit Reached}"},
        {"account", "AccountEmail", "text", ""},
        {"links", "LinksLabel", "text",
         "{'MS Shell Dlg 2', 8pt: You must deregister or delete a computer or Orbel Certified device from "
         "your "
         "Orbel Account before you can register this computer.}"},
        {"device manager", "OpenDeviceManagerButton", "text", "Open Orbel Web Account Manager"},
        {"cancel", "CancelButton", "text", "Cancel"},
        {"device manager description", "OpenDeviceManagerButton", "accessibleDescription",
         "Opens a web page in your browser."},
    };
}

// The Return and Enter rows name no button and end in false, even with the focus on a button: no
// button here acts as the default. Escape alone ends in true.
QList<KeyPress> keys()
{
    return {
        {"Return", "", Qt::Key_Return, "", false},
        {"Enter", "", Qt::Key_Enter, "", false},
        {"Return on the device manager", "OpenDeviceManagerButton", Qt::Key_Return, "", false},
        {"Return on Cancel", "CancelButton", Qt::Key_Return, "", false},
        {"Escape", "", Qt::Key_Escape, "", true},
    };
}

} // namespace

DialogUnderTest deviceLimitReached()
{
    DialogUnderTest dialog;
    dialog.formName = QStringLiteral("DeviceLimitReached");
    dialog.initialSize = QSize(492, 271);
    dialog.title = QStringLiteral("Registered Player Limit Reached");
    dialog.usualText = QStringLiteral("The Orbel Account jane@example.com has 5 registered players.");
    reachThrough<DeviceLimitReachedDialog, IDeviceLimitReachedDialog>(&dialog);
    dialog.detail.label = QStringLiteral("AccountEmail");
    // Equals the minimum height that objects() lists for AccountEmail, QSize(0, 36), so the two
    // change together.
    dialog.detail.minimumHeight = 36;
    dialog.objects = objects();
    dialog.tabOrder = QStringList{"OpenDeviceManagerButton", "CancelButton"};
    dialog.texts = texts();
    dialog.keys = keys();
    dialog.controls = {
        {"OpenDeviceManagerButton", QAccessible::Button, "Open Orbel Web Account Manager",
         "Opens a web page in your browser."},
        {"CancelButton", QAccessible::Button, "Cancel", ""},
    };
    return dialog;
}

} // namespace KeshDialogTest
