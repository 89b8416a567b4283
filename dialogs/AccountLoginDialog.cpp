#include "AccountLoginDialog.h"

#include "DialogHelpers.h"
#include "FocusedMessage.h"
#include "LinkKeyboardAccess.h"
#include "RoomForText.h"

namespace OrbelPlayerX {

AccountLoginDialog::AccountLoginDialog()
{
    ui.setupUi(this);
    new RoomForText(this);
    new LinkKeyboardAccess(ui.LearnMoreLink);
}

int AccountLoginDialog::showModal()
{
    ui.PasswordInput->setEchoMode(QLineEdit::Password);
    ui.PasswordInput->clearSecret();
    ui.EmailInput->setText(QString());
    ui.EmailInput->setFocus(Qt::OtherFocusReason);
    ui.ErrorLabel->setText(QString());
    describeOnFocusedControl(this, QString());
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
    ui.ErrorLabel->setText(tr("<font color='%1'>%2</font>").arg(QStringLiteral("red"), message));
    announceMessage(ui.ErrorLabel, message);
}

void AccountLoginDialog::clearCredentials()
{
    ui.EmailInput->setText(QString());
    ui.PasswordInput->clearSecret();
}

} // namespace OrbelPlayerX
