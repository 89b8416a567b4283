/*
 * Describes the login dialog as data for the tests that run over all the dialogs. The local
 * functions each build one table: the form's objects, its texts, key presses, focus rounds and
 * accessible controls. accountLogin puts them together with the functions that drive the dialog
 * through its interface. The tables refer to widgets by object name and overlap, so renaming a
 * widget or changing a text usually means changing several of them.
 */
#include "AccountLoginDialog.h"
#include "DialogUnderTest.h"

namespace KeshDialogTest {
namespace {

using OrbelPlayerX::AccountLoginDialog;
using OrbelPlayerX::IAccountLoginDialog;

QList<FormObject> objects()
{
    const QString bold = QStringLiteral("bold");
    // At least 240 wide; the 0 sets no minimum height.
    const QSize inputSize(240, 0);
    // LoginButton is the one default button, and the other push buttons have autoDefault off so
    // that none of them takes over that part when it gets the focus. The key presses below rely on
    // this. For LearnMoreLink, QWIDGETSIZE_MAX in both directions means no maximum size, and
    // openExternalLinks is off so that the label hands its key on instead of opening it.
    return {
        {"LoginHeaderLabel", "QLabel", {{"minimumSize", QSize(0, 30)}, {"font", bold}, {"wordWrap", true}}},
        {"CredentialsBox", "QGroupBox", {{"sizePolicy", "Preferred/Minimum"}, {"minimumSize", QSize(0, 85)}}},
        {"AccountLabel", "QLabel", {{"buddy", "EmailInput"}}},
        {"EmailInput", "QLineEdit", {{"minimumSize", inputSize}}},
        {"AccountExampleLabel", "QLabel", {}},
        {"PasswordLabel", "QLabel", {{"buddy", "PasswordInput"}}},
        {"PasswordInput",
         "OrbelPlayerX::PasswordField",
         {{"minimumSize", inputSize}, {"echoMode", "Password"}}},
        {"ErrorLabel", "QLabel", {}},
        {"LoginButton",
         "QPushButton",
         {{"minimumSize", QSize(100, 0)}, {"font", bold}, {"autoDefault", true}, {"default", true}}},
        {"CancelButton",
         "QPushButton",
         {{"minimumSize", QSize(100, 0)}, {"font", "normal"}, {"autoDefault", false}, {"default", false}}},
        {"LearnMoreLink",
         "QLabel",
         {{"minimumSize", QSize(0, 30)},
          {"maximumSize", QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX)},
          {"alignment", int(Qt::AlignCenter)},
          {"wordWrap", true},
          {"openExternalLinks", false},
          {"textInteractionFlags", int(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard)}}},
        {"Line", "QFrame", {{"frameShape", "HLine"}, {"frameShadow", "Sunken"}}},
        {"CreateAccountButton",
         "QPushButton",
         {{"minimumSize", QSize(130, 0)}, {"autoDefault", false}, {"default", false}}},
        {"ForgotPasswordButton",
         "QPushButton",
         {{"minimumSize", QSize(130, 0)}, {"autoDefault", false}, {"default", false}}},
    };
}

QList<FormText> texts()
{
    const QString webPage = QStringLiteral("Opens a web page in your browser.");
    // "Register" is the title from the form, before showModal replaces it with the one in
    // accountLogin. An "&" marks the shortcut letter and is part of the text here, while the
    // accessible names in controls() come without it. The learn more row is in the form of
    // richTextSummary: link target, underline and colour, then the words.
    return {
        {"title before the first showing", "AccountLogin", "windowTitle", "Register"},
        {"header", "LoginHeaderLabel", "text",
         "You will need a Orbel Account to watch purchased Orbel movies."},
        {"box title", "CredentialsBox", "title", ""},
        {"example", "AccountExampleLabel", "text", "(e.g. name@example.com)"},
        {"password label", "PasswordLabel", "text", "&Password:"},
        {"account label", "AccountLabel", "text", "&Username:"},
        {"error", "ErrorLabel", "text", ""},
        {"submit", "LoginButton", "text", "&Submit"},
        {"cancel", "CancelButton", "text", "Cancel"},
        {"learn more", "LearnMoreLink", "text",
         "{link about_vod, underline, #0000ff: Learn how to watch purchased movies on your Orbel Certified "
         "device.}"},
        {"create account", "CreateAccountButton", "text", "&Create a Orbel Account"},
        {"forgot password", "ForgotPasswordButton", "text", "&Forgot your Password?"},
        {"e-mail description", "EmailInput", "accessibleDescription",
         "The e-mail address of your Orbel Account."},
        {"submit description", "LoginButton", "accessibleDescription",
         "Logs in and registers this computer to your Orbel Account."},
        {"learn more description", "LearnMoreLink", "accessibleDescription",
         "Link: opens a web page in your browser."},
        {"create account description", "CreateAccountButton", "accessibleDescription", webPage},
        {"forgot password description", "ForgotPasswordButton", "accessibleDescription", webPage},
    };
}

QList<KeyPress> keys()
{
    const QString login = QStringLiteral("LoginButton");
    // A push button without autoDefault ignores Return and leaves it to the dialog, which clicks
    // its default button. So Return submits even with the focus on CancelButton, and LoginButton
    // is expected in each row but the last. Escape clicks no button and closes the dialog.
    return {
        {"Return in the e-mail", "EmailInput", Qt::Key_Return, login, false},
        {"Enter in the e-mail", "EmailInput", Qt::Key_Enter, login, false},
        {"Return in the password", "PasswordInput", Qt::Key_Return, login, false},
        {"Return on Cancel", "CancelButton", Qt::Key_Return, login, false},
        {"Return on Create", "CreateAccountButton", Qt::Key_Return, login, false},
        {"Return on Forgot", "ForgotPasswordButton", Qt::Key_Return, login, false},
        {"Escape", "PasswordInput", Qt::Key_Escape, "", true},
    };
}

QList<FocusRound> focusRounds()
{
    // Both rounds start from EmailInput, which therefore comes last in each list, when the focus
    // is back. The Backtab row is the Tab row's first six widgets in reverse, followed by
    // EmailInput. The text is empty because this dialog's showModal takes none.
    return {
        {"Tab",
         Qt::Key_Tab,
         "",
         {"PasswordInput", "LoginButton", "CancelButton", "LearnMoreLink", "CreateAccountButton",
          "ForgotPasswordButton", "EmailInput"}},
        {"Backtab",
         Qt::Key_Backtab,
         "",
         {"ForgotPasswordButton", "CreateAccountButton", "LearnMoreLink", "CancelButton", "LoginButton",
          "PasswordInput", "EmailInput"}},
    };
}

QList<AccessibleControl> controls()
{
    const QString webPage = QStringLiteral("Opens a web page in your browser.");
    // The input fields have no name of their own in this table's sense: they are known by the
    // label whose buddy they are, so "&Username:" on AccountLabel gives "Username:" for
    // EmailInput. The link is expected under its bare words, without markup.
    return {
        {"EmailInput", QAccessible::EditableText, "Username:", "The e-mail address of your Orbel Account."},
        {"PasswordInput", QAccessible::EditableText, "Password:", ""},
        {"LoginButton", QAccessible::Button, "Submit",
         "Logs in and registers this computer to your Orbel Account."},
        {"CancelButton", QAccessible::Button, "Cancel", ""},
        {"LearnMoreLink", QAccessible::Link,
         "Learn how to watch purchased movies on your Orbel Certified device.",
         "Link: opens a web page in your browser."},
        {"CreateAccountButton", QAccessible::Button, "Create a Orbel Account", webPage},
        {"ForgotPasswordButton", QAccessible::Button, "Forgot your Password?", webPage},
    };
}

} // namespace

DialogUnderTest accountLogin()
{
    DialogUnderTest dialog;
    dialog.formName = QStringLiteral("AccountLogin");
    dialog.initialSize = QSize(489, 318);
    dialog.title = QStringLiteral("Log in to your Orbel account");
    // The interface's showModal takes no argument, so reachThrough picks the branch that drops the
    // text. For the same reason usualText, markupLabel and detail keep their empty defaults.
    reachThrough<AccountLoginDialog, IAccountLoginDialog>(&dialog);
    dialog.errorLabel = QStringLiteral("ErrorLabel");
    dialog.setErrorText = [](QDialog* shown, const QString& message) {
        // The cast down from QDialog is unchecked, so this function may only be given a dialog
        // made by this entry's `make`.
        static_cast<IAccountLoginDialog*>(shown)->setErrorText(message);
    };
    // The red format is translated in the context of the dialog's class, whereas the form's own
    // texts use the form name "AccountLogin".
    dialog.errorContext = QStringLiteral("OrbelPlayerX::AccountLoginDialog");
    dialog.errorMessage = QStringLiteral("Those values don't look correct?");
    // Shown in ErrorLabel while the request is pending, so progress and errors share one line.
    dialog.busyText = QStringLiteral("Logging in...");
    dialog.requestButton = QStringLiteral("LoginButton");
    dialog.setBusy = [](QDialog* shown, bool busy) {
        static_cast<IAccountLoginDialog*>(shown)->setBusy(busy);
    };
    dialog.objects = objects();
    dialog.tabOrder =
        QStringList{"EmailInput",    "PasswordInput",       "LoginButton",         "CancelButton",
                    "LearnMoreLink", "CreateAccountButton", "ForgotPasswordButton"};
    dialog.texts = texts();
    dialog.keys = keys();
    // The key has to match the link target in the learn more row of texts().
    dialog.links = {{"learn more", "LearnMoreLink", "about_vod"}};
    dialog.focusRounds = focusRounds();
    dialog.controls = controls();
    // Reads errorLabel, so this has to stay below the line that sets it.
    dialog.notices = QStringList{dialog.errorLabel};
    return dialog;
}

} // namespace KeshDialogTest
