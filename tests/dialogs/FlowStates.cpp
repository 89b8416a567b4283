/*
 * Builds the table of named states in which the login, registration and deregistration dialogs are
 * measured. Small builders nest to make each state: loginFailing fills in login, and
 * registrationFailing carries a successful login on to a failed registration. A state's `reach`
 * only prepares the services' answers and the user's steps; nothing is shown until open starts the
 * flow. So `reach` has to run before open, on the same Flows object.
 */
#include "FlowStates.h"

#include "DialogAccess.h"

#include <QLabel>

namespace KeshTest {
namespace {

const QString email = QStringLiteral("jane@example.com");
// Failure texts as the account services word them, which the flip and limit dialogs show as they come.
const std::string shortDetail = "Registered to another Orbel Account on 3 March 2025.";
// With its long address and second sentence, this text needs far more room than shortDetail, so
// the same flip confirmation is measured with little and with much to show.
const std::string longDetail =
    "This computer was registered to jonathan.longname@example.com until 3 March 2025. This change uses 3 of "
    "3 accounts allowed in 12 months (0 left).";
const std::string flipLimitDetail =
    "This computer was registered to jonathan.longname@example.com until 3 March 2025. It has used 3 of 3 "
    "accounts allowed in 12 months (0 left). The next change is possible on 3 March 2026.";
const std::string deviceLimitDetail = "jonathan.longname@example.com has 5 of 5 players registered.";

const QString loginDialog = QStringLiteral("AccountLogin");
const QString deregisterDialog = QStringLiteral("DeregisterComputer");

// Both fields are filled before the click, because the click sends what they hold at that moment.
// The state "login, values missing" is the same click without the typing.
void submitLogin(QDialog* dialog)
{
    DialogAccess::type(dialog, QStringLiteral("EmailInput"), email);
    DialogAccess::type(dialog, QStringLiteral("PasswordInput"), QStringLiteral("secret"));
    DialogAccess::click(dialog, QStringLiteral("LoginButton"));
}

// Types no e-mail address, unlike submitLogin: FlowState::open has already handed it to the
// deregistration flow.
void submitPassword(QDialog* dialog)
{
    DialogAccess::type(dialog, QStringLiteral("PasswordInput"), QStringLiteral("secret"));
    DialogAccess::click(dialog, QStringLiteral("DeregisterButton"));
}

// A failed click is only reported as a warning and the script carries on, so the dialog would then
// be measured without having been switched by the link.
void followNotMyAccount(QDialog* dialog)
{
    if (!clickLink(DialogAccess::widget<QLabel>(dialog, QStringLiteral("NotMyAccountLink")),
                   QStringLiteral("not_my_account"))) {
        qWarning("the not-my-account link could not be clicked");
    }
}

// Without an argument `reach` is an empty std::function, which throws when called, so it has to be
// tested first. The default QSize() is invalid, -1 by -1, and stands for a form that gives no size
// to keep.
FlowState login(const std::function<void(Flows&, ModalScript&)>& reach = {})
{
    return {false, reach, loginDialog, QSize()};
}

FlowState loginFailing(int error)
{
    // `error` is captured by value because the lambda runs long after this function has returned.
    return login([error](Flows& flows, ModalScript& script) {
        flows.services->script(QStringLiteral("login"), ServiceAnswer::failure(Services::Login, error));
        script.on(loginDialog, submitLogin);
    });
}

// The dialog a failed registration leads to, with the services' text.
FlowState registrationFailing(int error, const std::string& text, const QString& shown)
{
    // The login has to succeed, since registering comes after it; registerDesktop then fails with
    // `error` and `text`. For example, FlipLimitReached with flipLimitDetail leads to
    // FlipDeviceLimitReached. The script here acts on the login dialog alone and has no step for
    // `shown`, which is the dialog to be measured.
    return {false,
            [error, text](Flows& flows, ModalScript& script) {
                flows.services->script(QStringLiteral("login"), ServiceAnswer::loginComplete());
                flows.services->script(QStringLiteral("registerDesktop"),
                                       ServiceAnswer::failure(Services::RegisterDesktop, error, text));
                script.on(loginDialog, submitLogin);
            },
            shown, QSize()};
}

FlowState deregister(const std::function<void(Flows&, ModalScript&)>& reach = {})
{
    // Unlike the login states, this one names a form size: the dialog is expected to stay at 507
    // by 321 as long as its texts fit.
    return {true, reach, deregisterDialog, QSize(507, 321)};
}

// The warning that the not-my-account mode adds makes the dialog taller by the warning's height.
FlowState notMyAccount(const std::function<void(Flows&, ModalScript&)>& reach = {})
{
    // No form size is given, since the added warning makes the dialog outgrow the 507 by 321 of
    // the plain deregister state.
    return {true,
            [reach](Flows& flows, ModalScript& script) {
                // The link step is registered before the inner `reach`, which may add another step
                // for the same dialog. In the refused state that is the click on DeregisterButton,
                // which has to find the dialog already switched by the link.
                script.on(deregisterDialog, followNotMyAccount);
                if (reach) {
                    reach(flows, script);
                }
            },
            deregisterDialog, QSize()};
}

} // namespace

QList<QPair<QString, FlowState>> flowStates()
{
    const QString flipConfirm = QStringLiteral("FlipDeviceConfirm");
    const QString flipLimit = QStringLiteral("FlipDeviceLimitReached");
    return {
        {"login", login()},
        {"login, values missing", login([](Flows&, ModalScript& script) {
             // Clicks with both fields untouched, so the dialog has to answer for the missing
             // values; no service answer is scripted.
             script.on(loginDialog,
                       [](QDialog* dialog) { DialogAccess::click(dialog, QStringLiteral("LoginButton")); });
         })},
        // No answer comes: the dialog shows the request under way.
        {"login, logging in",
         login([](Flows&, ModalScript& script) { script.on(loginDialog, submitLogin); })},
        {"login, wrong password", loginFailing(Services::WrongPassword)},
        {"login, network trouble", loginFailing(Services::NetworkUnavailable)},
        {"flip confirm, short detail",
         registrationFailing(Services::FlipConfirmationNeeded, shortDetail, flipConfirm)},
        {"flip confirm, long detail",
         registrationFailing(Services::FlipConfirmationNeeded, longDetail, flipConfirm)},
        {"flip limit", registrationFailing(Services::FlipLimitReached, flipLimitDetail, flipLimit)},
        {"flip limit, no detail", registrationFailing(Services::FlipLimitReached, std::string(), flipLimit)},
        {"device limit", registrationFailing(Services::DeviceLimitReached, deviceLimitDetail,
                                             QStringLiteral("DeviceLimitReached"))},
        {"deregister", deregister()},
        {"deregister, deregistering",
         deregister([](Flows&, ModalScript& script) { script.on(deregisterDialog, submitPassword); })},
        {"deregister, network trouble", deregister([](Flows& flows, ModalScript& script) {
             // Deregistering with a password logs in first, so the trouble is scripted for the
             // login request and no answer for deregisterDesktop is needed.
             flows.services->script(QStringLiteral("login"),
                                    ServiceAnswer::failure(Services::Login, Services::NetworkUnavailable));
             script.on(deregisterDialog, submitPassword);
         })},
        {"deregister, refused", deregister([](Flows& flows, ModalScript& script) {
             // Here the login goes through and the refusal comes from the second request, so this
             // state covers the failure path after the one above.
             flows.services->script(QStringLiteral("login"), ServiceAnswer::loginComplete());
             flows.services->script(
                 QStringLiteral("deregisterDesktop"),
                 ServiceAnswer::failure(Services::DeregisterDesktop, Services::WrongPassword));
             script.on(deregisterDialog, submitPassword);
         })},
        {"deregister, not my account", notMyAccount()},
        {"deregister, not my account, refused", notMyAccount([](Flows& flows, ModalScript& script) {
             // No login answer is scripted and no password typed: in this mode the click leads
             // straight to deregisterDesktop.
             flows.services->script(
                 QStringLiteral("deregisterDesktop"),
                 ServiceAnswer::failure(Services::DeregisterDesktop, Services::WrongPassword));
             script.on(deregisterDialog, [](QDialog* dialog) {
                 DialogAccess::click(dialog, QStringLiteral("DeregisterButton"));
             });
         })},
    };
}

void FlowState::open(Flows& flows) const
{
    // Does not call `reach`; the caller does that beforehand. The dialogs block until the script
    // closes them, so whatever is to be measured has to be measured from within the script, not
    // after this call. Registration gets no address here because submitLogin types it.
    if (deregistering) {
        flows.deregistration.show(email);
    } else {
        flows.registration.show();
    }
}

} // namespace KeshTest
