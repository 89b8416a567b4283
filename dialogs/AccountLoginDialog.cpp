/*
 * Runs the login form as a modal dialog that starts and ends with empty inputs. showModal clears
 * the form, fits the size and blocks in exec until the dialog closes; meanwhile errors and the
 * busy state share one message line.
 */
#include "AccountLoginDialog.h"

#include "ContrastColours.h"
#include "DialogHelpers.h"
#include "Equip.h"

namespace OrbelPlayerX {

AccountLoginDialog::AccountLoginDialog()
{
    m_ui.setupUi(this);
    makeLink(m_ui.LearnMoreLink);
    m_line = new MessageLine(m_ui.ErrorLabel);
    equip(this);
}

int AccountLoginDialog::showModal()
{
    m_ui.PasswordInput->setEchoMode(QLineEdit::Password);
    clearCredentials();
    m_ui.EmailInput->setFocus(Qt::OtherFocusReason);
    // Fitted last, since the size is measured from the content as it is now.
    fitAndFixSize(this);
    setWindowTitle(QObject::tr("Log in to your Orbel account"));
    return exec();
}

void AccountLoginDialog::acceptDialog()
{
    // The inputs are emptied before exec returns, so the email and password must be read before
    // this call.
    clearCredentials();
    accept();
}

void AccountLoginDialog::rejectDialog()
{
    clearCredentials();
    reject();
}

void AccountLoginDialog::setErrorText(QString message)
{
    // Both markers are filled in one pass, so a message that itself contains "%1" is kept as it
    // is.
    m_line->showMessage(tr("<font color='%1'>%2</font>").arg(ContrastColours::red(m_ui.ErrorLabel), message),
                        message);
}

void AccountLoginDialog::setBusy(bool busy)
{
    if (busy) {
        m_line->showPending(QObject::tr("Logging in..."));
    } else {
        m_line->endPending();
    }
}

void AccountLoginDialog::clearCredentials()
{
    m_ui.EmailInput->setText(QString());
    m_ui.PasswordInput->clearSecret();
    m_line->showMessage(QString(), QString());
}

} // namespace OrbelPlayerX
