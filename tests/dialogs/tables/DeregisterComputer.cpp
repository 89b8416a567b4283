/*
 * Builds the table of expectations for the deregister dialog: widgets and their properties, texts,
 * key presses, focus rounds, accessible controls, and hooks that set its error and busy state.
 * Helpers in the anonymous namespace return the longer lists, and deregisterComputer() gathers
 * them into a DialogUnderTest, which it returns by value. The lists refer to widgets by object
 * name, so renaming a widget means changing its name in each list that mentions it. The e-mail in
 * usualText feeds the focus rounds and must be set before they are built.
 */
#include "DeregisterComputerDialog.h"
#include "DialogUnderTest.h"

namespace KeshDialogTest {
namespace {

using OrbelPlayerX::DeregisterComputerDialog;
using OrbelPlayerX::IDeregisterComputerDialog;

// Shared by texts() and controls(), which give the same accessible description for
// RegistrationLimitsLink and CustomerSupportLink. The other descriptions are written out in both
// tables and have to be changed in both.
const QString webLink = QStringLiteral("Link: opens a web page in your browser.");

// Each entry holds an object name, a class name and the properties listed for that widget.
// QWIDGETSIZE_MAX is Qt's value for no limit, so Prompt and ComputerNameLabel are capped at 540 in
// width but not in height. UserInput is listed as disabled, which is why focusRounds() passes over
// it.
QList<FormObject> objects()
{
    const QString bold = QStringLiteral("bold");
    const QString fixed = QStringLiteral("Fixed/Fixed");
    // The cast turns the flags into one plain number: AlignLeft (1) with AlignVCenter (128) gives
    // 129.
    const int leftCentred = int(Qt::AlignLeft | Qt::AlignVCenter);
    // Mouse (4) and keyboard (8) give 12. The keyboard bit is what lets Tab reach a link label, so
    // the link stops in focusRounds() depend on it.
    const int keyboardLinks = int(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    return {
        {"Prompt",
         "QLabel",
         {{"sizePolicy", "Preferred/Fixed"},
          {"minimumSize", QSize(0, 30)},
          {"maximumSize", QSize(540, QWIDGETSIZE_MAX)},
          {"font", bold},
          {"alignment", leftCentred},
          {"wordWrap", true}}},
        {"ComputerNameLabel",
         "QLabel",
         {{"sizePolicy", "Preferred/Fixed"},
          {"minimumSize", QSize(0, 30)},
          {"maximumSize", QSize(540, QWIDGETSIZE_MAX)},
          {"font", "normal"},
          {"alignment", leftCentred},
          {"wordWrap", true}}},
        {"CredentialsBox", "QGroupBox", {{"sizePolicy", "Maximum/Minimum"}, {"minimumSize", QSize(0, 85)}}},
        {"AccountLabel",
         "QLabel",
         {{"sizePolicy", fixed}, {"minimumSize", QSize(0, 32)}, {"buddy", "UserInput"}}},
        {"UserInput",
         "QLineEdit",
         {{"enabled", false}, {"sizePolicy", fixed}, {"minimumSize", QSize(240, 22)}}},
        {"NotMyAccountLink",
         "QLabel",
         {{"enabled", true},
          {"sizePolicy", "Maximum/Preferred"},
          {"minimumSize", QSize(0, 20)},
          {"alignment", int(Qt::AlignRight | Qt::AlignVCenter)},
          {"openExternalLinks", false},
          {"textInteractionFlags", keyboardLinks}}},
        {"PasswordLabel",
         "QLabel",
         {{"sizePolicy", fixed}, {"minimumSize", QSize(0, 32)}, {"buddy", "PasswordInput"}}},
        {"PasswordInput",
         "OrbelPlayerX::PasswordField",
         {{"sizePolicy", fixed}, {"minimumSize", QSize(240, 22)}, {"echoMode", "Password"}}},
        {"ForgotPasswordButton", "QPushButton", {{"sizePolicy", fixed}, {"minimumSize", QSize(100, 23)}}},
        {"MessageLabel", "QLabel", {{"sizePolicy", "Preferred/Preferred"}, {"minimumSize", QSize(0, 0)}}},
        {"WarningLabel",
         "QLabel",
         {{"sizePolicy", "Ignored/Expanding"},
          {"alignment", int(Qt::AlignLeft | Qt::AlignTop)},
          {"wordWrap", true}}},
        {"RegistrationLimitsLink",
         "QLabel",
         {{"sizePolicy", "Preferred/Preferred"},
          {"openExternalLinks", false},
          {"textInteractionFlags", keyboardLinks}}},
        {"CustomerSupportLink",
         "QLabel",
         {{"textFormat", "RichText"}, {"openExternalLinks", false}, {"textInteractionFlags", keyboardLinks}}},
        {"Line", "QFrame", {{"frameShape", "HLine"}, {"frameShadow", "Sunken"}}},
        {"DeregisterButton", "QPushButton", rowButton(QSize(110, 23), {{"font", "normal"}})},
        {"CancelButton", "QPushButton",
         rowButton(QSize(110, 23), {{"font", bold}, {"autoDefault", true}, {"default", true}})},
    };
}

// The rich text of a link label as the form sets it.
QString linkText(const QString& target, const QString& words)
{
    // One arg() call fills both places in a single pass, so a %1 or %2 inside the target or the
    // words would not be replaced again.
    return QStringLiteral("<html><head/><body><p><a href=\"%1\"><span style=\" text-decoration: underline; "
                          "color:#0000ff;\">%2</span></a></p></body></html>")
        .arg(target, words);
}

// The window title here is the one the form starts with, Deregister, while deregisterComputer()
// sets title to Deregister Computer. The %1 in the ComputerNameLabel row is a literal part of the
// listed text, since no arg() is applied to it.
QList<FormText> texts()
{
    return {
        {"title before the first showing", "DeregisterComputer", "windowTitle", "Deregister"},
        {"prompt", "Prompt", "text",
         "Enter your password to deregister this computer from your Orbel Account."},
        {"computer name", "ComputerNameLabel", "text",
         "Any Orbel VOD content purchased with this Orbel Account will no longer play on %1."},
        {"box title", "CredentialsBox", "title", ""},
        {"account label", "AccountLabel", "text", "Username:"},
        {"not my account", "NotMyAccountLink", "text",
         linkText(QStringLiteral("not_my_account"), QStringLiteral("This is not my Orbel Account"))},
        {"password label", "PasswordLabel", "text", "Password:"},
        {"forgot password", "ForgotPasswordButton", "text", "Forgot Password"},
        {"message", "MessageLabel", "text", ""},
        {"warning", "WarningLabel", "text", ""},
        {"registration limits", "RegistrationLimitsLink", "text",
         linkText(QStringLiteral("registration_limits"),
                  QStringLiteral("Click here to read about device registration limits"))},
        {"customer support", "CustomerSupportLink", "text",
         linkText(QStringLiteral("customer_support"),
                  QStringLiteral("Click here to contact customer support."))},
        {"deregister", "DeregisterButton", "text", "Deregister"},
        {"cancel", "CancelButton", "text", "Cancel"},
        {"user description", "UserInput", "accessibleDescription",
         "The e-mail address of the Orbel Account this computer is registered to."},
        {"not my account description", "NotMyAccountLink", "accessibleDescription",
         "Link: deregister this computer without the password of this account."},
        {"forgot password description", "ForgotPasswordButton", "accessibleDescription",
         "Opens a web page in your browser."},
        {"registration limits description", "RegistrationLimitsLink", "accessibleDescription", webLink},
        {"customer support description", "CustomerSupportLink", "accessibleDescription", webLink},
    };
}

// In a QDialog, Return presses the default button, and a focused autoDefault button takes over
// that role. CancelButton is the default in objects(), so Return in the password names it, and so
// does Return on DeregisterButton; ForgotPasswordButton names itself. The Escape row has no button
// name, because Escape rejects a QDialog without pressing a button.
QList<KeyPress> keys()
{
    const QString cancel = QStringLiteral("CancelButton");
    return {
        {"Return in the password", "PasswordInput", Qt::Key_Return, cancel, false},
        {"Enter in the password", "PasswordInput", Qt::Key_Enter, cancel, false},
        {"Return on Deregister", "DeregisterButton", Qt::Key_Return, cancel, false},
        {"Return on Forgot Password", "ForgotPasswordButton", Qt::Key_Return, "ForgotPasswordButton", false},
        {"Escape", "PasswordInput", Qt::Key_Escape, "", true},
    };
}

// Both rounds start from PasswordInput, which therefore comes last in each list. Tab follows
// tabOrder to CancelButton, wraps past the disabled UserInput to NotMyAccountLink and returns:
// seven stops from an order of eight widgets. Backtab is the same circle reversed, so a new
// focusable widget needs a place in both lists.
QList<FocusRound> focusRounds(const QString& email)
{
    return {
        {"Tab",
         Qt::Key_Tab,
         email,
         {"ForgotPasswordButton", "RegistrationLimitsLink", "CustomerSupportLink", "DeregisterButton",
          "CancelButton", "NotMyAccountLink", "PasswordInput"}},
        {"Backtab",
         Qt::Key_Backtab,
         email,
         {"NotMyAccountLink", "CancelButton", "DeregisterButton", "CustomerSupportLink",
          "RegistrationLimitsLink", "ForgotPasswordButton", "PasswordInput"}},
    };
}

// UserInput and PasswordInput have no text of their own to be named by: their names are the texts
// of the labels that have them as buddy in objects(). Changing the text of AccountLabel or
// PasswordLabel therefore changes a name here. Links are named by their visible words, without the
// markup.
QList<AccessibleControl> controls()
{
    return {
        {"UserInput", QAccessible::EditableText,
         "Username:", "The e-mail address of the Orbel Account this computer is registered to."},
        {"NotMyAccountLink", QAccessible::Link, "This is not my Orbel Account",
         "Link: deregister this computer without the password of this account."},
        {"PasswordInput", QAccessible::EditableText, "Password:", ""},
        {"ForgotPasswordButton", QAccessible::Button, "Forgot Password", "Opens a web page in your browser."},
        {"RegistrationLimitsLink", QAccessible::Link, "Click here to read about device registration limits",
         webLink},
        {"CustomerSupportLink", QAccessible::Link, "Click here to contact customer support.", webLink},
        {"DeregisterButton", QAccessible::Button, "Deregister", ""},
        {"CancelButton", QAccessible::Button, "Cancel", ""},
    };
}

} // namespace

DialogUnderTest deregisterComputer()
{
    DialogUnderTest dialog;
    dialog.formName = QStringLiteral("DeregisterComputer");
    dialog.initialSize = QSize(507, 321);
    dialog.title = QStringLiteral("Deregister Computer");
    dialog.usualText = QStringLiteral("jane@example.com");
    reachThrough<DeregisterComputerDialog, IDeregisterComputerDialog>(&dialog);
    dialog.errorLabel = QStringLiteral("MessageLabel");
    // The static_cast compiles because the interface derives from QDialog, but it checks nothing
    // at run time: shown must be the dialog this table describes, as any other QDialog would give
    // undefined behaviour. The same holds for setBusy.
    dialog.setErrorText = [](QDialog* shown, const QString& message) {
        static_cast<IDeregisterComputerDialog*>(shown)->setErrorText(message);
    };
    dialog.errorContext = QStringLiteral("OrbelPlayerX::DeregisterComputerDialog");
    dialog.errorMessage = QStringLiteral(
        "Could not deregister using previous user's credentials. Visit customer support link below.");
    dialog.busyText = QStringLiteral("Deregistering...");
    dialog.requestButton = QStringLiteral("DeregisterButton");
    dialog.setBusy = [](QDialog* shown, bool busy) {
        static_cast<IDeregisterComputerDialog*>(shown)->setBusy(busy);
    };
    dialog.objects = objects();
    dialog.tabOrder = QStringList{"UserInput",
                                  "NotMyAccountLink",
                                  "PasswordInput",
                                  "ForgotPasswordButton",
                                  "RegistrationLimitsLink",
                                  "CustomerSupportLink",
                                  "DeregisterButton",
                                  "CancelButton"};
    dialog.texts = texts();
    dialog.keys = keys();
    // The last value is the link's href target and has to equal the first argument of the matching
    // linkText() call in texts().
    dialog.links = {{"not my account", "NotMyAccountLink", "not_my_account"},
                    {"registration limits", "RegistrationLimitsLink", "registration_limits"},
                    {"customer support", "CustomerSupportLink", "customer_support"}};
    dialog.focusRounds = focusRounds(dialog.usualText);
    dialog.controls = controls();
    // Copies errorLabel, so it must follow that assignment; placed earlier, the list would begin
    // with whatever errorLabel held before.
    dialog.notices = QStringList{dialog.errorLabel, QStringLiteral("WarningLabel")};
    return dialog;
}

} // namespace KeshDialogTest
