/*
 * Filters the events of two dialogs and keeps a description of the first one found in a wrong
 * state. A Show event runs the list of checks for that dialog and joins the defects into one text;
 * violation() adds a check of the deregister dialog's size when called. Both write to the same
 * string, and once it is filled nothing replaces it.
 */
#include "CleanFormWatch.h"

#include "DialogAccess.h"

#include <QDialog>
#include <QEvent>
#include <QLineEdit>

namespace KeshTest {
namespace {

const QSize deregisterSize(507, 321);

// The defect names what is wrong when the condition does not hold, phrased to follow "shown with":
// two failures read "shown with an e-mail, a password".
void expect(QStringList& defects, bool holds, const QString& defect)
{
    if (!holds) {
        defects.append(defect);
    }
}

QString inputText(QDialog* dialog, const char* name)
{
    return DialogAccess::widget<QLineEdit>(dialog, QString::fromLatin1(name))->text();
}

// isHidden() tells whether the widget itself is hidden, whereas isVisible() would also depend on
// the dialog around it.
bool hidden(QDialog* dialog, const char* name)
{
    return DialogAccess::widget<QWidget>(dialog, QString::fromLatin1(name))->isHidden();
}

} // namespace

CleanFormWatch::CleanFormWatch(QDialog* login, QDialog* deregister, const QString& accountEmail)
    : login(login)
    , deregister(deregister)
    , accountEmail(accountEmail)
{
    // The filter owns neither dialog; Qt drops an event filter by itself when either side is
    // destroyed.
    login->installEventFilter(this);
    deregister->installEventFilter(this);
}

bool CleanFormWatch::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Show && firstUnclean.isEmpty()) {
        const QStringList defects = watched == login ? loginDefects() : deregisterDefects();
        if (!defects.isEmpty()) {
            firstUnclean = QStringLiteral("%1 shown with %2")
                               .arg(watched->objectName(), defects.join(QStringLiteral(", ")));
        }
    }
    // Passes every event on, so watching does not change how the dialogs behave.
    return false;
}

QStringList CleanFormWatch::loginDefects() const
{
    QStringList defects;
    expect(defects, inputText(login, "EmailInput").isEmpty(), "an e-mail");
    expect(defects, inputText(login, "PasswordInput").isEmpty(), "a password");
    expect(defects, DialogAccess::text(login, "ErrorLabel").isEmpty(), "a message");
    expect(defects, DialogAccess::isEnabled(login, "LoginButton"), "Submit disabled");
    expect(defects, DialogAccess::isEnabled(login, "CancelButton"), "Cancel disabled");
    return defects;
}

QStringList CleanFormWatch::deregisterDefects() const
{
    QStringList defects;
    expect(defects, inputText(deregister, "UserInput") == accountEmail, "another e-mail");
    // Enabled has to equal "no e-mail given": for a given address the field must be disabled, for
    // an empty one enabled.
    expect(defects, DialogAccess::isEnabled(deregister, "UserInput") == accountEmail.isEmpty(),
           "the e-mail field editable for a given e-mail, or not for none");
    expect(defects, inputText(deregister, "PasswordInput").isEmpty(), "a password");
    expect(defects, DialogAccess::isEnabled(deregister, "PasswordInput"), "the password disabled");
    expect(defects, DialogAccess::text(deregister, "MessageLabel").isEmpty(), "a message");
    expect(defects, hidden(deregister, "WarningLabel"), "the warning");
    expect(defects, hidden(deregister, "RegistrationLimitsLink"), "the registration limits link");
    expect(defects, hidden(deregister, "CustomerSupportLink"), "the customer support link");
    expect(defects, !hidden(deregister, "NotMyAccountLink"), "no not-my-account link");
    expect(defects, DialogAccess::isEnabled(deregister, "DeregisterButton"), "Deregister disabled");
    expect(defects, DialogAccess::isEnabled(deregister, "CancelButton"), "Cancel disabled");
    return defects;
}

QString CleanFormWatch::violation()
{
    if (firstUnclean.isEmpty()) {
        checkDeregisterSize();
    }
    return firstUnclean;
}

void CleanFormWatch::checkDeregisterSize()
{
    const QSize size = deregister->size();
    // With the warning shown, the dialog is not in its normal form and its size is not judged.
    if (deregister->isVisible() && hidden(deregister, "WarningLabel") && size != deregisterSize) {
        firstUnclean = QStringLiteral("DeregisterComputer in its normal form at %1 x %2, not 507 x 321")
                           .arg(size.width())
                           .arg(size.height());
    }
}

} // namespace KeshTest
