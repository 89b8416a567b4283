#include "AccessibilityEvents.h"
#include "ContextTranslator.h"
#include "DeregisterComputerDialog.h"
#include "DialogFont.h"
#include "DialogTesting.h"
#include "WarningCatcher.h"

#include <QScopeGuard>
#include <QtTest>

using namespace KeshDialogTest;
using OrbelPlayerX::DeregisterComputerDialog;
using OrbelPlayerX::IDeregisterComputerDialog;

namespace {

const QString formName = QStringLiteral("DeregisterComputer");
const QSize initialSize(507, 321);
const QString email = QStringLiteral("jane@example.com");
const QString warning = QStringLiteral(
    "A computer can be registered to 1 Orbel Account at a time and a maximum of 3 different accounts in a "
    "12-month period. You should only deregister if you cannot retrieve the password from the account that "
    "this computer is currently registered to.");

QString runShown(IDeregisterComputerDialog& dialog, const QString& account,
                 const std::function<void(QDialog*)>& whileShown)
{
    return runModal(
        formName, [&] { dialog.showModal(account); }, whileShown);
}

QLabel* label(QDialog* dialog, const char* name)
{
    return dialog->findChild<QLabel*>(QLatin1String(name));
}

// What a deregister flow leaves behind: typed password, a message, not-my-account mode with its warning.
void useNotMyAccountMode(IDeregisterComputerDialog& dialog)
{
    dialog.passwordInput()->setText(QStringLiteral("secret"));
    dialog.setErrorText(QStringLiteral("Wrong"));
    dialog.passwordInput()->setEnabled(false);
    dialog.notMyAccountLinkLabel()->hide();
    dialog.setWarningText(warning);
}

QList<FormObject> formObjects()
{
    const QString bold = QStringLiteral("bold");
    const QString box = QStringLiteral("CredentialsBox");
    const QString top = QStringLiteral("verticalLayout");
    const int leftCentred = int(Qt::AlignLeft | Qt::AlignVCenter);
    const int keyboardLinks = int(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    return {
        {top, "QVBoxLayout", formName, {}},
        {"Prompt",
         "QLabel",
         formName,
         {{"sizePolicy", "Preferred/Fixed"},
          {"minimumSize", QSize(0, 30)},
          {"maximumSize", QSize(540, QWIDGETSIZE_MAX)},
          {"font", bold},
          {"alignment", leftCentred},
          {"wordWrap", true}}},
        {"ComputerNameLabel",
         "QLabel",
         formName,
         {{"sizePolicy", "Preferred/Fixed"},
          {"minimumSize", QSize(0, 30)},
          {"maximumSize", QSize(540, QWIDGETSIZE_MAX)},
          {"font", "normal"},
          {"alignment", leftCentred},
          {"wordWrap", true}}},
        {"CredentialsBoxLayout", "QHBoxLayout", top, {{"spacing", 2}, {"sizeConstraint", "SetFixedSize"}}},
        {box,
         "QGroupBox",
         formName,
         {{"sizePolicy", "Maximum/Minimum"}, {"minimumSize", QSize(0, 85)}, {"title", QString()}}},
        {"credentialLayout", "QVBoxLayout", box, {{"sizeConstraint", "SetFixedSize"}}},
        {"CredentialsLayout",
         "QFormLayout",
         "credentialLayout",
         {{"sizeConstraint", "SetFixedSize"},
          {"fieldGrowthPolicy", "FieldsStayAtSizeHint"},
          {"formAlignment", leftCentred},
          {"verticalSpacing", 5}}},
        {"AccountLabel",
         "QLabel",
         box,
         {{"sizePolicy", "Fixed/Fixed"}, {"minimumSize", QSize(0, 32)}, {"buddy", "UserInput"}}},
        {"AccountLayout", "QHBoxLayout", "CredentialsLayout", {{"sizeConstraint", "SetFixedSize"}}},
        {"UserInput",
         "QLineEdit",
         box,
         {{"enabled", false}, {"sizePolicy", "Fixed/Fixed"}, {"minimumSize", QSize(240, 22)}}},
        {"NotMyAccountLink",
         "QLabel",
         box,
         {{"enabled", true},
          {"sizePolicy", "Maximum/Preferred"},
          {"minimumSize", QSize(0, 20)},
          {"alignment", int(Qt::AlignRight | Qt::AlignVCenter)},
          {"openExternalLinks", false},
          {"textInteractionFlags", keyboardLinks}}},
        {"PasswordLabel",
         "QLabel",
         box,
         {{"sizePolicy", "Fixed/Fixed"}, {"minimumSize", QSize(0, 32)}, {"buddy", "PasswordInput"}}},
        {"PasswordLayout", "QHBoxLayout", "CredentialsLayout", {{"sizeConstraint", "SetFixedSize"}}},
        {"PasswordInput",
         "QLineEdit",
         box,
         {{"sizePolicy", "Fixed/Fixed"}, {"minimumSize", QSize(240, 22)}, {"echoMode", "Password"}}},
        {"ForgotPasswordButton",
         "QPushButton",
         box,
         {{"sizePolicy", "Fixed/Fixed"}, {"minimumSize", QSize(100, 23)}}},
        {"MessageLabel",
         "QLabel",
         box,
         {{"sizePolicy", "Preferred/Preferred"}, {"minimumSize", QSize(0, 0)}}},
        {"WarningBoxLayout", "QVBoxLayout", top, {{"spacing", 3}}},
        {"WarningLabel",
         "QLabel",
         formName,
         {{"sizePolicy", "Ignored/Expanding"},
          {"alignment", int(Qt::AlignLeft | Qt::AlignTop)},
          {"wordWrap", true}}},
        {"RegistrationLimitsLink",
         "QLabel",
         formName,
         {{"sizePolicy", "Preferred/Preferred"},
          {"openExternalLinks", false},
          {"textInteractionFlags", keyboardLinks}}},
        {"CustomerSupportLink",
         "QLabel",
         formName,
         {{"textFormat", "RichText"}, {"openExternalLinks", false}, {"textInteractionFlags", keyboardLinks}}},
        {"Line", "QFrame", formName, {{"frameShape", "HLine"}, {"frameShadow", "Sunken"}}},
        {"SubmitLayout", "QHBoxLayout", top, {}},
        {"DeregisterButton",
         "QPushButton",
         formName,
         {{"sizePolicy", "Preferred/Fixed"},
          {"minimumSize", QSize(110, 23)},
          {"font", "normal"},
          {"autoDefault", false},
          {"default", false}}},
        {"CancelButton",
         "QPushButton",
         formName,
         {{"sizePolicy", "Preferred/Fixed"},
          {"minimumSize", QSize(110, 23)},
          {"font", bold},
          {"autoDefault", true},
          {"default", true}}},
    };
}

const QString webLink = QStringLiteral("Link: opens a web page in your browser.");

QList<AccessibleControl> accessibleControls()
{
    return {
        {"UserInput", QAccessible::EditableText,
         "Username:", "The e-mail address of the Orbel Account this computer is registered to."},
        {"NotMyAccountLink", QAccessible::StaticText, "This is not my Orbel Account",
         "Link: deregister this computer without the password of this account."},
        {"PasswordInput", QAccessible::EditableText, "Password:", ""},
        {"ForgotPasswordButton", QAccessible::Button, "Forgot Password", "Opens a web page in your browser."},
        {"RegistrationLimitsLink", QAccessible::StaticText,
         "Click here to read about device registration limits", webLink},
        {"CustomerSupportLink", QAccessible::StaticText, "Click here to contact customer support.", webLink},
        {"DeregisterButton", QAccessible::Button, "Deregister", ""},
        {"CancelButton", QAccessible::Button, "Cancel", ""},
    };
}

} // namespace

class DeregisterComputerDialogTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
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
    void focusStartsInTheFirstOpenField_data();
    void focusStartsInTheFirstOpenField();
    void focusRounds_data();
    void focusRounds();
    void closing_data();
    void closing();
    void keys_data();
    void keys();
    void linksOnlyHandOnTheirKeys_data();
    void linksOnlyHandOnTheirKeys();
    void errorText_data();
    void errorText();
    void warningGrowsTheDialog_data();
    void warningGrowsTheDialog();
    void messagesAreAnnounced_data();
    void messagesAreAnnounced();
    void accessibleNamesAndRoles_data();
    void accessibleNamesAndRoles();
    void everyControlIsAccessible();
};

// The sizes the form gives the dialog hold at the font it is laid out for; a larger one needs more room.
void DeregisterComputerDialogTest::initTestCase()
{
    KeshTest::useDialogFont();
}

void DeregisterComputerDialogTest::dialogItself()
{
    DeregisterComputerDialog dialog;
    checkDialogItself(&dialog, formName, QStringLiteral("OrbelPlayerX::DeregisterComputerDialog"),
                      initialSize, QStringLiteral("verticalLayout"));
    QCOMPARE(dialog.findChild<QWidget*>(QStringLiteral("CredentialsBox"))->layout()->objectName(),
             QStringLiteral("credentialLayout"));
    QCOMPARE(dialog.userInput()->text(), QString());
}

void DeregisterComputerDialogTest::objects_data()
{
    addObjectRows(formObjects());
}

void DeregisterComputerDialogTest::objects()
{
    DeregisterComputerDialog dialog;
    checkObjectRow(&dialog);
}

void DeregisterComputerDialogTest::layouts_data()
{
    QTest::addColumn<QString>("layout");
    QTest::addColumn<QStringList>("items");

    const QString side = QStringLiteral("spacer 8x20 Expanding/Minimum");
    const QString gap = QStringLiteral("spacer 5x20 Fixed/Minimum");
    QTest::newRow("dialog") << "verticalLayout" << QStringList{"Prompt",
                                                               "ComputerNameLabel",
                                                               "CredentialsBoxLayout",
                                                               "WarningBoxLayout",
                                                               "spacer 20x10 Minimum/Expanding",
                                                               "Line",
                                                               "SubmitLayout"};
    QTest::newRow("credentials row") << "CredentialsBoxLayout"
                                     << QStringList{side, "spacer 0x120 Minimum/Fixed", "CredentialsBox",
                                                    side};
    QTest::newRow("credentials box") << "credentialLayout"
                                     << QStringList{"CredentialsLayout", "MessageLabel"};
    QTest::newRow("form") << "CredentialsLayout"
                          << QStringList{"row 0 label AccountLabel", "row 0 field AccountLayout",
                                         "row 1 label PasswordLabel", "row 1 field PasswordLayout"};
    QTest::newRow("account") << "AccountLayout"
                             << QStringList{"UserInput", gap, "NotMyAccountLink",
                                            "spacer 5x20 Expanding/Minimum"};
    QTest::newRow("password") << "PasswordLayout"
                              << QStringList{"PasswordInput", gap, "ForgotPasswordButton"};
    QTest::newRow("warning") << "WarningBoxLayout"
                             << QStringList{"WarningLabel", "RegistrationLimitsLink", "CustomerSupportLink"};
    QTest::newRow("submit") << "SubmitLayout"
                            << QStringList{"spacer 40x20 Expanding/Minimum", "DeregisterButton",
                                           "CancelButton"};
}

void DeregisterComputerDialogTest::layouts()
{
    QFETCH(QString, layout);
    QFETCH(QStringList, items);

    DeregisterComputerDialog dialog;
    QCOMPARE(layoutItems(dialog.findChild<QLayout*>(layout)), items);
}

void DeregisterComputerDialogTest::nothingElse()
{
    DeregisterComputerDialog dialog;
    QCOMPARE(namedObjects(&dialog), objectNames(formObjects()));
}

void DeregisterComputerDialogTest::tabOrder()
{
    DeregisterComputerDialog dialog;
    QCOMPARE(tabChain(&dialog), (QStringList{"UserInput", "NotMyAccountLink", "PasswordInput",
                                             "ForgotPasswordButton", "RegistrationLimitsLink",
                                             "CustomerSupportLink", "DeregisterButton", "CancelButton"}));
}

void DeregisterComputerDialogTest::texts_data()
{
    addTextColumns();
    QTest::newRow("title before the first showing") << formName << "windowTitle"
                                                    << "Deregister";
    QTest::newRow("prompt") << "Prompt"
                            << "text"
                            << "Enter your password to deregister this computer from your Orbel Account.";
    QTest::newRow("computer name")
        << "ComputerNameLabel"
        << "text"
        << "Any Orbel VOD content purchased with this Orbel Account will no longer play on %1.";
    QTest::newRow("box title") << "CredentialsBox"
                               << "title"
                               << "";
    QTest::newRow("account label") << "AccountLabel"
                                   << "text"
                                   << "Username:";
    QTest::newRow("not my account")
        << "NotMyAccountLink"
        << "text"
        << "<html><head/><body><p><a href=\"not_my_account\"><span style=\" text-decoration: underline; "
           "color:#0000ff;\">This is not my Orbel Account</span></a></p></body></html>";
    QTest::newRow("password label") << "PasswordLabel"
                                    << "text"
                                    << "Password:";
    QTest::newRow("forgot password") << "ForgotPasswordButton"
                                     << "text"
                                     << "Forgot Password";
    QTest::newRow("message") << "MessageLabel"
                             << "text"
                             << "";
    QTest::newRow("warning") << "WarningLabel"
                             << "text"
                             << "";
    QTest::newRow("registration limits")
        << "RegistrationLimitsLink"
        << "text"
        << "<html><head/><body><p><a href=\"registration_limits\"><span style=\" text-decoration: underline; "
           "color:#0000ff;\">Click here to read about device registration "
           "limits</span></a></p></body></html>";
    QTest::newRow("customer support")
        << "CustomerSupportLink"
        << "text"
        << "<html><head/><body><p><a href=\"customer_support\"><span style=\" text-decoration: underline; "
           "color:#0000ff;\">Click here to contact customer support.</span></a></p></body></html>";
    QTest::newRow("deregister") << "DeregisterButton"
                                << "text"
                                << "Deregister";
    QTest::newRow("cancel") << "CancelButton"
                            << "text"
                            << "Cancel";
    QTest::newRow("user description")
        << "UserInput"
        << "accessibleDescription"
        << "The e-mail address of the Orbel Account this computer is registered to.";
    QTest::newRow("not my account description")
        << "NotMyAccountLink"
        << "accessibleDescription"
        << "Link: deregister this computer without the password of this account.";
    QTest::newRow("forgot password description") << "ForgotPasswordButton"
                                                 << "accessibleDescription"
                                                 << "Opens a web page in your browser.";
    QTest::newRow("registration limits description") << "RegistrationLimitsLink"
                                                     << "accessibleDescription" << webLink;
    QTest::newRow("customer support description") << "CustomerSupportLink"
                                                  << "accessibleDescription" << webLink;
}

void DeregisterComputerDialogTest::texts()
{
    ContextTranslator translator;
    DeregisterComputerDialog dialog;
    checkTextRow(&dialog, formName);
}

void DeregisterComputerDialogTest::textsOfShowing()
{
    DeregisterComputerDialog dialog;
    // Installed after construction: the texts of a showing are translated when it happens.
    ContextTranslator translator;
    QString title;
    QString computerName;
    QString message;
    QString warningText;
    QCOMPARE(runShown(dialog, email,
                      [&](QDialog* shown) {
                          title = shown->windowTitle();
                          computerName = label(shown, "ComputerNameLabel")->text();
                          dialog.setErrorText(QStringLiteral("Wrong"));
                          message = label(shown, "MessageLabel")->text();
                          dialog.setWarningText(QStringLiteral("Careful"));
                          warningText = dialog.warningLabel()->text();
                          dialog.rejectDialog();
                      }),
             QString());
    const QString qobject = QStringLiteral("QObject");
    const QString red = ContextTranslator::marked(QStringLiteral("<font color='%1'>%2</font>"),
                                                  QStringLiteral("OrbelPlayerX::DeregisterComputerDialog"));
    QCOMPARE(title, ContextTranslator::marked(QStringLiteral("Deregister Computer"), qobject));
    QCOMPARE(computerName,
             QStringLiteral("Any Orbel VOD content purchased with this Orbel Account will no longer "
                            "play on %1.")
                 .arg(ContextTranslator::marked(QStringLiteral("this computer"), qobject)));
    QCOMPARE(message, red.arg(QStringLiteral("red"), QStringLiteral("Wrong")));
    QCOMPARE(warningText, red.arg(QStringLiteral("red"), QStringLiteral("Careful")));
}

void DeregisterComputerDialogTest::showModalStartsAfresh_data()
{
    QTest::addColumn<QString>("previousEnd");
    QTest::addColumn<QString>("account");

    QTest::newRow("first showing") << "" << email;
    QTest::newRow("first showing, no e-mail") << ""
                                              << "";
    QTest::newRow("after acceptDialog") << "acceptDialog" << email;
    QTest::newRow("after rejectDialog") << "rejectDialog" << email;
    QTest::newRow("after Escape") << "Escape" << email;
    QTest::newRow("after the close button") << "close button" << email;
    QTest::newRow("after the close button, no e-mail") << "close button"
                                                       << "";
}

void DeregisterComputerDialogTest::showModalStartsAfresh()
{
    QFETCH(QString, previousEnd);
    QFETCH(QString, account);

    DeregisterComputerDialog concrete;
    IDeregisterComputerDialog& dialog = concrete;
    const bool usedBefore = !previousEnd.isEmpty();
    QString previousWarning;
    if (usedBefore) {
        QCOMPARE(runShown(dialog, QStringLiteral("john@example.com"),
                          [&](QDialog*) {
                              useNotMyAccountMode(dialog);
                              previousWarning = dialog.warningLabel()->text();
                              finish(dialog, previousEnd);
                          }),
                 QString());
    }
    WarningCatcher warnings;
    QCOMPARE(runShown(dialog, account,
                      [&](QDialog* shown) {
                          const auto close = qScopeGuard([&] { dialog.rejectDialog(); });
                          QCOMPARE(dialog.userInput()->text(), account);
                          QCOMPARE(dialog.passwordInput()->text(), QString());
                          QCOMPARE(label(shown, "MessageLabel")->text(), QString());
                          QCOMPARE(shown->windowTitle(), QStringLiteral("Deregister Computer"));
                          QCOMPARE(shown->size(), initialSize);
                          QVERIFY(fixedSize(shown));
                          QCOMPARE(label(shown, "ComputerNameLabel")->text(),
                                   QStringLiteral(
                                       "Any Orbel VOD content purchased with this Orbel Account will no "
                                       "longer play on this computer."));
                          QCOMPARE(dialog.warningLabel()->text(), previousWarning);
                          QCOMPARE(dialog.passwordInput()->isEnabled(), !usedBefore);
                          QCOMPARE(dialog.notMyAccountLinkLabel()->isVisible(), !usedBefore);
                      }),
             QString());
    QCOMPARE(warnings.warnings().filter(QStringLiteral("QString::arg")), QStringList());
}

void DeregisterComputerDialogTest::focusStartsInTheFirstOpenField_data()
{
    QTest::addColumn<bool>("userEditable");
    QTest::addColumn<QString>("focus");

    QTest::newRow("known account") << false << "PasswordInput";
    QTest::newRow("account to type") << true << "UserInput";
}

void DeregisterComputerDialogTest::focusStartsInTheFirstOpenField()
{
    QFETCH(bool, userEditable);
    QFETCH(QString, focus);

    DeregisterComputerDialog concrete;
    IDeregisterComputerDialog& dialog = concrete;
    dialog.userInput()->setEnabled(userEditable);
    QString focused;
    QCOMPARE(runShown(dialog, userEditable ? QString() : email,
                      [&](QDialog* shown) {
                          focused = shown->focusWidget() ? shown->focusWidget()->objectName() : QString();
                          dialog.rejectDialog();
                      }),
             QString());
    QCOMPARE(focused, focus);
}

void DeregisterComputerDialogTest::focusRounds_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QStringList>("focused");

    QTest::newRow("Tab") << int(Qt::Key_Tab) << QStringList{"ForgotPasswordButton", "RegistrationLimitsLink",
                                                            "CustomerSupportLink",  "DeregisterButton",
                                                            "CancelButton",         "NotMyAccountLink",
                                                            "PasswordInput"};
    QTest::newRow("Backtab") << int(Qt::Key_Backtab)
                             << QStringList{"NotMyAccountLink",       "CancelButton",
                                            "DeregisterButton",       "CustomerSupportLink",
                                            "RegistrationLimitsLink", "ForgotPasswordButton",
                                            "PasswordInput"};
}

void DeregisterComputerDialogTest::focusRounds()
{
    QFETCH(int, key);
    QFETCH(QStringList, focused);

    DeregisterComputerDialog concrete;
    IDeregisterComputerDialog& dialog = concrete;
    QStringList round;
    QCOMPARE(runShown(dialog, email,
                      [&](QDialog* shown) {
                          round = focusRound(shown, Qt::Key(key));
                          dialog.rejectDialog();
                      }),
             QString());
    QCOMPARE(round, focused);
}

void DeregisterComputerDialogTest::closing_data()
{
    addClosingRows();
}

void DeregisterComputerDialogTest::closing()
{
    QFETCH(QString, how);
    QFETCH(int, result);
    QFETCH(bool, throughInterface);
    const bool restoresSize = throughInterface;

    DeregisterComputerDialog concrete;
    IDeregisterComputerDialog& dialog = concrete;
    QSize grown;
    checkClosing(
        &dialog, [&] { dialog.showModal(email); },
        [&] {
            useNotMyAccountMode(dialog);
            grown = dialog.size();
            finish(dialog, how);
        },
        result);
    QVERIFY(grown.height() > initialSize.height());
    QCOMPARE(dialog.size(), restoresSize ? initialSize : grown);
}

void DeregisterComputerDialogTest::keys_data()
{
    QTest::addColumn<QString>("focus");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("pressed");
    QTest::addColumn<bool>("closes");

    QTest::newRow("Return in the password")
        << "PasswordInput" << int(Qt::Key_Return) << "CancelButton" << false;
    QTest::newRow("Enter in the password")
        << "PasswordInput" << int(Qt::Key_Enter) << "CancelButton" << false;
    QTest::newRow("Return on Deregister")
        << "DeregisterButton" << int(Qt::Key_Return) << "CancelButton" << false;
    QTest::newRow("Return on Forgot Password")
        << "ForgotPasswordButton" << int(Qt::Key_Return) << "ForgotPasswordButton" << false;
    QTest::newRow("Escape") << "PasswordInput" << int(Qt::Key_Escape) << "" << true;
}

void DeregisterComputerDialogTest::keys()
{
    QFETCH(QString, focus);
    QFETCH(int, key);
    QFETCH(QString, pressed);
    QFETCH(bool, closes);

    DeregisterComputerDialog concrete;
    IDeregisterComputerDialog& dialog = concrete;
    KeyOutcome outcome;
    QCOMPARE(runShown(dialog, email,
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

void DeregisterComputerDialogTest::linksOnlyHandOnTheirKeys_data()
{
    addLinkColumns();
    addLinkRows(QStringLiteral("not my account"), QStringLiteral("NotMyAccountLink"),
                QStringLiteral("not_my_account"));
    addLinkRows(QStringLiteral("registration limits"), QStringLiteral("RegistrationLimitsLink"),
                QStringLiteral("registration_limits"));
    addLinkRows(QStringLiteral("customer support"), QStringLiteral("CustomerSupportLink"),
                QStringLiteral("customer_support"));
}

void DeregisterComputerDialogTest::linksOnlyHandOnTheirKeys()
{
    QFETCH(QString, labelName);
    QFETCH(QString, key);
    QFETCH(QString, way);

    DeregisterComputerDialog concrete;
    IDeregisterComputerDialog& dialog = concrete;
    QCOMPARE(runShown(dialog, email,
                      [&](QDialog* shown) {
                          const auto close = qScopeGuard([&] { dialog.rejectDialog(); });
                          checkLinkHandsOnItsKey(shown, shown->findChild<QLabel*>(labelName), key, way);
                      }),
             QString());
}

void DeregisterComputerDialogTest::errorText_data()
{
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<bool>("red");

    const QString refusal = QStringLiteral(
        "Could not deregister using previous user's credentials. Visit customer support link below.");
    QTest::newRow("a message") << QStringList{refusal} << true;
    QTest::newRow("empty") << QStringList{""} << false;
    QTest::newRow("cleared after a message") << QStringList{refusal, ""} << false;
}

void DeregisterComputerDialogTest::errorText()
{
    QFETCH(QStringList, messages);
    QFETCH(bool, red);

    DeregisterComputerDialog concrete;
    IDeregisterComputerDialog& dialog = concrete;
    QCOMPARE(runShown(dialog, email,
                      [&](QDialog* shown) {
                          const auto close = qScopeGuard([&] { dialog.rejectDialog(); });
                          for (const QString& message : messages) {
                              dialog.setErrorText(message);
                          }
                          QLabel* message = label(shown, "MessageLabel");
                          if (red) {
                              QVERIFY(pixelsLike(message, Qt::red) > 20);
                          } else {
                              QVERIFY(paintsNothing(message));
                          }
                      }),
             QString());
}

void DeregisterComputerDialogTest::warningGrowsTheDialog_data()
{
    QTest::addColumn<QStringList>("warnings");

    QTest::newRow("once") << QStringList{warning};
    QTest::newRow("twice") << QStringList{warning, warning};
}

void DeregisterComputerDialogTest::warningGrowsTheDialog()
{
    QFETCH(QStringList, warnings);

    DeregisterComputerDialog concrete;
    IDeregisterComputerDialog& dialog = concrete;
    QCOMPARE(runShown(dialog, email,
                      [&](QDialog* shown) {
                          const auto close = qScopeGuard([&] { dialog.rejectDialog(); });
                          for (const QString& text : warnings) {
                              dialog.setWarningText(text);
                          }
                          // The label's own size for its text; the layout places it afterwards.
                          QLabel* label = dialog.warningLabel();
                          const int warningHeight = label->sizeHint().height();
                          QVERIFY(warningHeight > 2 * label->fontMetrics().height());
                          QCOMPARE(shown->size(), initialSize + QSize(0, warningHeight));
                          QVERIFY(label->height() >= label->heightForWidth(label->width()));
                          QVERIFY(fixedSize(shown));
                          QVERIFY(pixelsLike(label, Qt::red) > 20);
                      }),
             QString());
    QCOMPARE(dialog.size(), initialSize);
}

void DeregisterComputerDialogTest::messagesAreAnnounced_data()
{
    QTest::addColumn<QString>("labelName");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<QStringList>("notifications");

    const QString error = QStringLiteral("MessageLabel");
    const QString wrong = QStringLiteral("Wrong");
    QTest::newRow("a message") << error << QStringList{wrong} << true << QStringList{"NameChanged", "Alert"};
    QTest::newRow("a message cleared")
        << error << QStringList{wrong, ""} << true << QStringList{"NameChanged", "Alert", "NameChanged"};
    QTest::newRow("a message to the hidden dialog")
        << error << QStringList{wrong} << false << QStringList{"NameChanged"};
    QTest::newRow("the warning") << "WarningLabel" << QStringList{warning} << true
                                 << QStringList{"NameChanged", "Alert"};
}

void DeregisterComputerDialogTest::messagesAreAnnounced()
{
    QFETCH(QString, labelName);
    QFETCH(QStringList, texts);
    QFETCH(bool, shown);
    QFETCH(QStringList, notifications);

    DeregisterComputerDialog concrete;
    IDeregisterComputerDialog& dialog = concrete;
    const auto setTexts = [&] {
        AccessibilityEvents events;
        for (const QString& text : texts) {
            if (labelName == QLatin1String("WarningLabel")) {
                dialog.setWarningText(text);
            } else {
                dialog.setErrorText(text);
            }
        }
        QCOMPARE(events.about(label(&concrete, qPrintable(labelName))).join(", "), notifications.join(", "));
    };
    if (shown) {
        QCOMPARE(runShown(dialog, email,
                          [&](QDialog*) {
                              const auto close = qScopeGuard([&] { dialog.rejectDialog(); });
                              setTexts();
                          }),
                 QString());
    } else {
        setTexts();
    }
}

void DeregisterComputerDialogTest::accessibleNamesAndRoles_data()
{
    addAccessibleRows(accessibleControls());
}

void DeregisterComputerDialogTest::accessibleNamesAndRoles()
{
    DeregisterComputerDialog dialog;
    checkAccessibleRow(&dialog);
}

void DeregisterComputerDialogTest::everyControlIsAccessible()
{
    DeregisterComputerDialog dialog;
    QStringList controls = tabChain(&dialog);
    controls.sort();
    QCOMPARE(controls, controlNames(accessibleControls()));
}

QTEST_MAIN(DeregisterComputerDialogTest)
#include "tst_DeregisterComputerDialog.moc"
