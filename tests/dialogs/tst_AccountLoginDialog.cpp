#include "AccessibilityEvents.h"
#include "AccountLoginDialog.h"
#include "ContextTranslator.h"
#include "DialogTesting.h"

#include <QScopeGuard>
#include <QtTest>

using namespace KeshDialogTest;
using OrbelPlayerX::AccountLoginDialog;
using OrbelPlayerX::IAccountLoginDialog;

namespace {

const QString formName = QStringLiteral("AccountLogin");

QString runShown(IAccountLoginDialog& dialog, const std::function<void(QDialog*)>& whileShown)
{
    return runModal(
        formName, [&] { dialog.showModal(); }, whileShown);
}

// What a user leaves behind in the dialog before it closes.
void fillIn(IAccountLoginDialog& dialog)
{
    dialog.emailInput()->setText(QStringLiteral("jane@example.com"));
    dialog.passwordInput()->setText(QStringLiteral("secret"));
    dialog.passwordInput()->setEchoMode(QLineEdit::Normal);
    dialog.setErrorText(QStringLiteral("Those values don't look correct?"));
    dialog.passwordInput()->setFocus();
}

QList<FormObject> formObjects()
{
    const QString bold = QStringLiteral("bold");
    const QString box = QStringLiteral("CredentialsBox");
    const QString top = QStringLiteral("verticalLayout_3");
    return {
        {"verticalLayout_3", "QVBoxLayout", formName, {}},
        {"LoginHeaderLabel",
         "QLabel",
         formName,
         {{"minimumSize", QSize(0, 30)}, {"font", bold}, {"wordWrap", true}}},
        {"CredentialBoxLayout", "QHBoxLayout", top, {{"sizeConstraint", "SetNoConstraint"}}},
        {box,
         "QGroupBox",
         formName,
         {{"sizePolicy", "Preferred/Minimum"}, {"minimumSize", QSize(0, 85)}, {"title", QString()}}},
        {"verticalLayout", "QVBoxLayout", box, {}},
        {"CredentialsLayout",
         "QFormLayout",
         "verticalLayout",
         {{"sizeConstraint", "SetDefaultConstraint"},
          {"fieldGrowthPolicy", "FieldsStayAtSizeHint"},
          {"rowWrapPolicy", "DontWrapRows"},
          {"formAlignment", int(Qt::AlignLeft | Qt::AlignVCenter)},
          {"topMargin", 0}}},
        {"AccountLabel", "QLabel", box, {{"buddy", "EmailInput"}}},
        {"AccountLayout", "QHBoxLayout", "CredentialsLayout", {}},
        {"EmailInput", "QLineEdit", box, {{"minimumSize", QSize(240, 0)}}},
        {"AccountExampleLabel", "QLabel", box, {}},
        {"PasswordLabel", "QLabel", box, {{"buddy", "PasswordInput"}}},
        {"PasswordLayout", "QHBoxLayout", "CredentialsLayout", {}},
        {"PasswordInput", "QLineEdit", box, {{"minimumSize", QSize(240, 0)}, {"echoMode", "Password"}}},
        {"ErrorLabel", "QLabel", box, {}},
        {"SubmitLayout", "QHBoxLayout", top, {}},
        {"LoginButton",
         "QPushButton",
         formName,
         {{"minimumSize", QSize(100, 0)}, {"font", bold}, {"autoDefault", true}, {"default", true}}},
        {"CancelButton",
         "QPushButton",
         formName,
         {{"minimumSize", QSize(100, 0)}, {"font", "normal"}, {"autoDefault", false}, {"default", false}}},
        {"LearnMoreLink",
         "QLabel",
         formName,
         {{"minimumSize", QSize(0, 30)},
          {"maximumSize", QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX)},
          {"alignment", int(Qt::AlignCenter)},
          {"wordWrap", true},
          {"openExternalLinks", false},
          {"textInteractionFlags", int(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard)}}},
        {"Line", "QFrame", formName, {{"frameShape", "HLine"}, {"frameShadow", "Sunken"}}},
        {"CreateAccountLayout", "QHBoxLayout", top, {}},
        {"CreateAccountButton",
         "QPushButton",
         formName,
         {{"minimumSize", QSize(130, 0)}, {"autoDefault", false}, {"default", false}}},
        {"ForgotPasswordButton",
         "QPushButton",
         formName,
         {{"minimumSize", QSize(130, 0)}, {"autoDefault", false}, {"default", false}}},
    };
}

QList<AccessibleControl> accessibleControls()
{
    const QString webPage = QStringLiteral("Opens a web page in your browser.");
    return {
        {"EmailInput", QAccessible::EditableText, "Username:", "The e-mail address of your Orbel Account."},
        {"PasswordInput", QAccessible::EditableText, "Password:", ""},
        {"LoginButton", QAccessible::Button, "Submit",
         "Logs in and registers this computer to your Orbel Account."},
        {"CancelButton", QAccessible::Button, "Cancel", ""},
        {"LearnMoreLink", QAccessible::StaticText,
         "Learn how to watch purchased movies on your Orbel Certified device.",
         "Link: opens a web page in your browser."},
        {"CreateAccountButton", QAccessible::Button, "Create a Orbel Account", webPage},
        {"ForgotPasswordButton", QAccessible::Button, "Forgot your Password?", webPage},
    };
}

} // namespace

class AccountLoginDialogTest : public QObject
{
    Q_OBJECT

private slots:
    void dialogItself();
    void objects_data();
    void objects();
    void layouts_data();
    void layouts();
    void nothingElse();
    void tabOrder();
    void texts_data();
    void texts();
    void textsOfShowing();
    void showModalStartsAfresh_data();
    void showModalStartsAfresh();
    void closing_data();
    void closing();
    void keys_data();
    void keys();
    void learnMoreLinkOnlyHandsOnItsKey_data();
    void learnMoreLinkOnlyHandsOnItsKey();
    void errorText_data();
    void errorText();
    void focusRounds_data();
    void focusRounds();
    void errorTextIsAnnounced_data();
    void errorTextIsAnnounced();
    void accessibleNamesAndRoles_data();
    void accessibleNamesAndRoles();
    void everyControlIsAccessible();
};

void AccountLoginDialogTest::dialogItself()
{
    AccountLoginDialog dialog;
    checkDialogItself(&dialog, formName, QStringLiteral("OrbelPlayerX::AccountLoginDialog"), QSize(489, 318),
                      QStringLiteral("verticalLayout_3"));
    QCOMPARE(dialog.findChild<QWidget*>(QStringLiteral("CredentialsBox"))->layout()->objectName(),
             QStringLiteral("verticalLayout"));
}

void AccountLoginDialogTest::objects_data()
{
    addObjectRows(formObjects());
}

void AccountLoginDialogTest::objects()
{
    AccountLoginDialog dialog;
    checkObjectRow(&dialog);
}

void AccountLoginDialogTest::layouts_data()
{
    QTest::addColumn<QString>("layout");
    QTest::addColumn<QStringList>("items");

    const QString space5 = QStringLiteral("spacer 20x5 Minimum/Preferred");
    const QString wide = QStringLiteral("spacer 40x20 Expanding/Minimum");
    QTest::newRow("dialog") << "verticalLayout_3"
                            << QStringList{"LoginHeaderLabel",    space5,
                                           "CredentialBoxLayout", space5,
                                           "SubmitLayout",        "spacer 20x0 Minimum/Preferred",
                                           "LearnMoreLink",       "Line",
                                           "CreateAccountLayout"};
    QTest::newRow("credentials row") << "CredentialBoxLayout"
                                     << QStringList{"spacer 20x10 Expanding/Minimum", "CredentialsBox",
                                                    "spacer 20x10 Expanding/Minimum"};
    QTest::newRow("credentials box") << "verticalLayout" << QStringList{"CredentialsLayout", "ErrorLabel"};
    QTest::newRow("form, row 1 empty")
        << "CredentialsLayout"
        << QStringList{"row 0 label AccountLabel", "row 0 field AccountLayout", "row 2 label PasswordLabel",
                       "row 2 field PasswordLayout"};
    QTest::newRow("account") << "AccountLayout" << QStringList{"EmailInput", "AccountExampleLabel"};
    QTest::newRow("password") << "PasswordLayout" << QStringList{"PasswordInput"};
    QTest::newRow("submit") << "SubmitLayout"
                            << QStringList{"spacer 20x20 Expanding/Minimum", "LoginButton", "CancelButton",
                                           wide};
    QTest::newRow("create account") << "CreateAccountLayout"
                                    << QStringList{wide, "CreateAccountButton", "ForgotPasswordButton", wide};
}

void AccountLoginDialogTest::layouts()
{
    QFETCH(QString, layout);
    QFETCH(QStringList, items);

    AccountLoginDialog dialog;
    QCOMPARE(layoutItems(dialog.findChild<QLayout*>(layout)), items);
}

void AccountLoginDialogTest::nothingElse()
{
    AccountLoginDialog dialog;
    QCOMPARE(namedObjects(&dialog), objectNames(formObjects()));
}

void AccountLoginDialogTest::tabOrder()
{
    AccountLoginDialog dialog;
    QCOMPARE(tabChain(&dialog),
             (QStringList{"EmailInput", "PasswordInput", "LoginButton", "CancelButton", "LearnMoreLink",
                          "CreateAccountButton", "ForgotPasswordButton"}));
}

void AccountLoginDialogTest::texts_data()
{
    addTextColumns();
    QTest::newRow("title before the first showing") << formName << "windowTitle"
                                                    << "Register";
    QTest::newRow("header") << "LoginHeaderLabel"
                            << "text"
                            << "You will need a Orbel Account to watch purchased Orbel movies.";
    QTest::newRow("box title") << "CredentialsBox"
                               << "title"
                               << "";
    QTest::newRow("example") << "AccountExampleLabel"
                             << "text"
                             << "(e.g. name@example.com)";
    QTest::newRow("password label") << "PasswordLabel"
                                    << "text"
                                    << "&Password:";
    QTest::newRow("account label") << "AccountLabel"
                                   << "text"
                                   << "&Username:";
    QTest::newRow("error") << "ErrorLabel"
                           << "text"
                           << "";
    QTest::newRow("submit") << "LoginButton"
                            << "text"
                            << "&Submit";
    QTest::newRow("cancel") << "CancelButton"
                            << "text"
                            << "Cancel";
    QTest::newRow("learn more") << "LearnMoreLink"
                                << "text"
                                << "{link about_vod, underline, #0000ff: Learn how to watch purchased movies "
                                   "on your Orbel Certified device.}";
    QTest::newRow("create account") << "CreateAccountButton"
                                    << "text"
                                    << "&Create a Orbel Account";
    QTest::newRow("forgot password") << "ForgotPasswordButton"
                                     << "text"
                                     << "&Forgot your Password?";
    const QString webPage = QStringLiteral("Opens a web page in your browser.");
    QTest::newRow("e-mail description") << "EmailInput"
                                        << "accessibleDescription"
                                        << "The e-mail address of your Orbel Account.";
    QTest::newRow("submit description") << "LoginButton"
                                        << "accessibleDescription"
                                        << "Logs in and registers this computer to your Orbel Account.";
    QTest::newRow("learn more description") << "LearnMoreLink"
                                            << "accessibleDescription"
                                            << "Link: opens a web page in your browser.";
    QTest::newRow("create account description") << "CreateAccountButton"
                                                << "accessibleDescription" << webPage;
    QTest::newRow("forgot password description") << "ForgotPasswordButton"
                                                 << "accessibleDescription" << webPage;
}

void AccountLoginDialogTest::texts()
{
    ContextTranslator translator;
    AccountLoginDialog dialog;
    checkTextRow(&dialog, formName);
}

void AccountLoginDialogTest::textsOfShowing()
{
    AccountLoginDialog dialog;
    // Installed after construction: the texts of a showing are translated when it happens.
    ContextTranslator translator;
    QString title;
    QString error;
    QCOMPARE(runShown(dialog,
                      [&](QDialog* shown) {
                          title = shown->windowTitle();
                          dialog.setErrorText(QStringLiteral("Wrong"));
                          error = shown->findChild<QLabel*>(QStringLiteral("ErrorLabel"))->text();
                          dialog.rejectDialog();
                      }),
             QString());
    QCOMPARE(title, ContextTranslator::marked(QStringLiteral("Log in to your Orbel account"),
                                              QStringLiteral("QObject")));
    QCOMPARE(error, ContextTranslator::marked(QStringLiteral("<font color='%1'>%2</font>"),
                                              QStringLiteral("OrbelPlayerX::AccountLoginDialog"))
                        .arg(QStringLiteral("red"), QStringLiteral("Wrong")));
}

void AccountLoginDialogTest::showModalStartsAfresh_data()
{
    QTest::addColumn<QString>("previousEnd");
    QTest::newRow("first showing") << "";
    QTest::newRow("after acceptDialog") << "acceptDialog";
    QTest::newRow("after rejectDialog") << "rejectDialog";
    QTest::newRow("after Escape") << "Escape";
    QTest::newRow("after the close button") << "close button";
}

void AccountLoginDialogTest::showModalStartsAfresh()
{
    QFETCH(QString, previousEnd);

    AccountLoginDialog concrete;
    IAccountLoginDialog& dialog = concrete;
    if (!previousEnd.isEmpty()) {
        QCOMPARE(runShown(dialog,
                          [&](QDialog*) {
                              fillIn(dialog);
                              finish(dialog, previousEnd);
                          }),
                 QString());
    }
    QCOMPARE(runShown(dialog,
                      [&](QDialog* shown) {
                          const auto close = qScopeGuard([&] { dialog.rejectDialog(); });
                          QCOMPARE(dialog.emailInput()->text(), QString());
                          QCOMPARE(dialog.passwordInput()->text(), QString());
                          QCOMPARE(dialog.passwordInput()->echoMode(), QLineEdit::Password);
                          QCOMPARE(shown->findChild<QLabel*>(QStringLiteral("ErrorLabel"))->text(),
                                   QString());
                          QCOMPARE(shown->focusWidget(), dialog.emailInput());
                          QCOMPARE(shown->windowTitle(), QStringLiteral("Log in to your Orbel account"));
                          QVERIFY(fixedToContent(shown));
                      }),
             QString());
}

void AccountLoginDialogTest::closing_data()
{
    addClosingRows();
}

void AccountLoginDialogTest::closing()
{
    QFETCH(QString, how);
    QFETCH(int, result);
    QFETCH(bool, throughInterface);
    const bool clearsInputs = throughInterface;

    AccountLoginDialog concrete;
    IAccountLoginDialog& dialog = concrete;
    int returned = -1;
    checkClosing(
        &dialog, [&] { returned = dialog.showModal(); },
        [&] {
            fillIn(dialog);
            finish(dialog, how);
        },
        result);
    QCOMPARE(returned, result);
    QCOMPARE(dialog.emailInput()->text().isEmpty(), clearsInputs);
    QCOMPARE(dialog.passwordInput()->text().isEmpty(), clearsInputs);
}

void AccountLoginDialogTest::keys_data()
{
    QTest::addColumn<QString>("focus");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("pressed");
    QTest::addColumn<bool>("closes");

    QTest::newRow("Return in the e-mail") << "EmailInput" << int(Qt::Key_Return) << "LoginButton" << false;
    QTest::newRow("Enter in the e-mail") << "EmailInput" << int(Qt::Key_Enter) << "LoginButton" << false;
    QTest::newRow("Return in the password")
        << "PasswordInput" << int(Qt::Key_Return) << "LoginButton" << false;
    QTest::newRow("Return on Cancel") << "CancelButton" << int(Qt::Key_Return) << "LoginButton" << false;
    QTest::newRow("Return on Create")
        << "CreateAccountButton" << int(Qt::Key_Return) << "LoginButton" << false;
    QTest::newRow("Return on Forgot")
        << "ForgotPasswordButton" << int(Qt::Key_Return) << "LoginButton" << false;
    QTest::newRow("Escape") << "PasswordInput" << int(Qt::Key_Escape) << "" << true;
}

void AccountLoginDialogTest::keys()
{
    QFETCH(QString, focus);
    QFETCH(int, key);
    QFETCH(QString, pressed);
    QFETCH(bool, closes);

    AccountLoginDialog concrete;
    IAccountLoginDialog& dialog = concrete;
    KeyOutcome outcome;
    QCOMPARE(runShown(dialog,
                      [&](QDialog* shown) {
                          outcome = pressIn(shown, focus, Qt::Key(key));
                          if (!outcome.closed) {
                              dialog.rejectDialog();
                          }
                      }),
             QString());
    QCOMPARE(outcome.clicked, pressed.isEmpty() ? QStringList() : QStringList{pressed});
    QCOMPARE(outcome.closed, closes);
}

void AccountLoginDialogTest::learnMoreLinkOnlyHandsOnItsKey_data()
{
    addLinkColumns();
    addLinkRows(QStringLiteral("learn more"), QStringLiteral("LearnMoreLink"), QStringLiteral("about_vod"));
}

void AccountLoginDialogTest::learnMoreLinkOnlyHandsOnItsKey()
{
    QFETCH(QString, key);
    QFETCH(QString, way);

    AccountLoginDialog concrete;
    IAccountLoginDialog& dialog = concrete;
    QCOMPARE(runShown(dialog,
                      [&](QDialog* shown) {
                          const auto close = qScopeGuard([&] { dialog.rejectDialog(); });
                          checkLinkHandsOnItsKey(shown, dialog.learnMoreLabel(), key, way);
                      }),
             QString());
}

void AccountLoginDialogTest::errorText_data()
{
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<bool>("red");

    QTest::newRow("a message") << QStringList{"Those values don't look correct?"} << true;
    QTest::newRow("empty") << QStringList{""} << false;
    QTest::newRow("cleared after a message") << QStringList{"Those values don't look correct?", ""} << false;
}

void AccountLoginDialogTest::errorText()
{
    QFETCH(QStringList, messages);
    QFETCH(bool, red);

    AccountLoginDialog concrete;
    IAccountLoginDialog& dialog = concrete;
    QCOMPARE(runShown(dialog,
                      [&](QDialog* shown) {
                          const auto close = qScopeGuard([&] { dialog.rejectDialog(); });
                          for (const QString& message : messages) {
                              dialog.setErrorText(message);
                          }
                          auto* label = shown->findChild<QLabel*>(QStringLiteral("ErrorLabel"));
                          if (red) {
                              QVERIFY(pixelsLike(label, Qt::red) > 20);
                          } else {
                              QVERIFY(paintsNothing(label));
                          }
                      }),
             QString());
}

void AccountLoginDialogTest::focusRounds_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QStringList>("focused");

    QTest::newRow("Tab") << int(Qt::Key_Tab)
                         << QStringList{"PasswordInput", "LoginButton",         "CancelButton",
                                        "LearnMoreLink", "CreateAccountButton", "ForgotPasswordButton",
                                        "EmailInput"};
    QTest::newRow("Backtab")
        << int(Qt::Key_Backtab)
        << QStringList{"ForgotPasswordButton", "CreateAccountButton", "LearnMoreLink", "CancelButton",
                       "LoginButton",          "PasswordInput",       "EmailInput"};
}

void AccountLoginDialogTest::focusRounds()
{
    QFETCH(int, key);
    QFETCH(QStringList, focused);

    AccountLoginDialog concrete;
    IAccountLoginDialog& dialog = concrete;
    QStringList round;
    QCOMPARE(runShown(dialog,
                      [&](QDialog* shown) {
                          round = focusRound(shown, Qt::Key(key));
                          dialog.rejectDialog();
                      }),
             QString());
    QCOMPARE(round, focused);
}

void AccountLoginDialogTest::errorTextIsAnnounced_data()
{
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<QStringList>("notifications");

    const QString message = QStringLiteral("Those values don't look correct?");
    QTest::newRow("a message") << QStringList{message} << true << QStringList{"NameChanged", "Alert"};
    QTest::newRow("the same message again")
        << QStringList{message, message} << true << QStringList{"NameChanged", "Alert", "Alert"};
    QTest::newRow("cleared") << QStringList{message, ""} << true
                             << QStringList{"NameChanged", "Alert", "NameChanged"};
    QTest::newRow("empty") << QStringList{""} << true << QStringList{"NameChanged"};
    QTest::newRow("a message to the hidden dialog")
        << QStringList{message} << false << QStringList{"NameChanged"};
}

void AccountLoginDialogTest::errorTextIsAnnounced()
{
    QFETCH(QStringList, messages);
    QFETCH(bool, shown);
    QFETCH(QStringList, notifications);

    AccountLoginDialog concrete;
    IAccountLoginDialog& dialog = concrete;
    QLabel* label = concrete.findChild<QLabel*>(QStringLiteral("ErrorLabel"));
    const auto setMessages = [&] {
        AccessibilityEvents events;
        for (const QString& message : messages) {
            dialog.setErrorText(message);
        }
        QCOMPARE(events.about(label).join(", "), notifications.join(", "));
    };
    if (shown) {
        QCOMPARE(runShown(dialog,
                          [&](QDialog*) {
                              const auto close = qScopeGuard([&] { dialog.rejectDialog(); });
                              setMessages();
                          }),
                 QString());
    } else {
        setMessages();
    }
}

void AccountLoginDialogTest::accessibleNamesAndRoles_data()
{
    addAccessibleRows(accessibleControls());
}

void AccountLoginDialogTest::accessibleNamesAndRoles()
{
    AccountLoginDialog dialog;
    checkAccessibleRow(&dialog);
}

void AccountLoginDialogTest::everyControlIsAccessible()
{
    AccountLoginDialog dialog;
    QStringList controls = tabChain(&dialog);
    controls.sort();
    QCOMPARE(controls, controlNames(accessibleControls()));
}

QTEST_MAIN(AccountLoginDialogTest)
#include "tst_AccountLoginDialog.moc"
