#include "AccountLoginDialog.h"

#include "ContrastColours.h"
#include "DialogHelpers.h"
#include "OverActiveWindow.h"
#include "RoomForText.h"

namespace OrbelPlayerX {

AccountLoginDialog::AccountLoginDialog()
{
    m_ui.setupUi(this);
    makeLink(m_ui.LearnMoreLink);
    makeMessageLine(m_ui.ErrorLabel);
    new OverActiveWindow(this);
    new RoomForText(this);
    new ContrastColours(this);
}

int AccountLoginDialog::showModal()
{
    m_ui.PasswordInput->setEchoMode(QLineEdit::Password);
    clearCredentials();
    m_ui.EmailInput->setFocus(Qt::OtherFocusReason);
    // A flow may have ended while a request was pending.
    setBusy(false);
    fitAndFixSize(this);
    setWindowTitle(QObject::tr("Log in to your Orbel account"));
    return exec();
}

void AccountLoginDialog::acceptDialog()
{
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
    showMessage(m_ui.ErrorLabel,
                tr("<font color='%1'>%2</font>").arg(ContrastColours::red(m_ui.ErrorLabel), message),
                message);
}

void AccountLoginDialog::setBusy(bool busy)
{
    showBusy(this, m_ui.ErrorLabel, busy ? QObject::tr("Logging in...") : QString());
}

// The line may still say that the login was under way.
void AccountLoginDialog::clearCredentials()
{
    m_ui.EmailInput->setText(QString());
    m_ui.PasswordInput->clearSecret();
    showMessage(m_ui.ErrorLabel, QString(), QString());
}

} // namespace OrbelPlayerX
