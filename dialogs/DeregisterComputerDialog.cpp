#include "DeregisterComputerDialog.h"

#include "DialogHelpers.h"
#include "FocusedMessage.h"
#include "LinkKeyboardAccess.h"
#include "RoomForText.h"

namespace OrbelPlayerX {

DeregisterComputerDialog::DeregisterComputerDialog()
{
    ui.setupUi(this);
    new RoomForText(this);
    for (QLabel* link : {ui.NotMyAccountLink, ui.RegistrationLimitsLink, ui.CustomerSupportLink}) {
        new LinkKeyboardAccess(link);
    }
    ui.UserInput->setText(QString());
    initialSize = size();
}

void DeregisterComputerDialog::showModal(const QString& email)
{
    fillPlaceMarker(ui.ComputerNameLabel, QObject::tr("this computer"));
    ui.UserInput->setText(email);
    ui.PasswordInput->clearSecret();
    ui.MessageLabel->setText(QString());
    describeOnFocusedControl(this, QString());
    // The not-my-account link precedes the password in the tab order; typing starts in the first open field.
    (ui.UserInput->isEnabled() ? ui.UserInput : ui.PasswordInput)->setFocus(Qt::OtherFocusReason);
    setFixedSize(initialSize);
    setWindowTitle(QObject::tr("Deregister Computer"));
    exec();
}

void DeregisterComputerDialog::acceptDialog()
{
    setFixedSize(initialSize);
    accept();
}

void DeregisterComputerDialog::rejectDialog()
{
    setFixedSize(initialSize);
    reject();
}

void DeregisterComputerDialog::setErrorText(const QString& message)
{
    ui.MessageLabel->setText(inRed(message));
    announceMessage(ui.MessageLabel, message);
}

void DeregisterComputerDialog::setWarningText(const QString& text)
{
    ui.WarningLabel->setText(inRed(text));
    ui.WarningLabel->adjustSize();
    setFixedSize(initialSize.width(), initialSize.height() + ui.WarningLabel->height());
    announceMessage(ui.WarningLabel, text);
}

QString DeregisterComputerDialog::inRed(const QString& text) const
{
    return tr("<font color='%1'>%2</font>").arg(QStringLiteral("red"), text);
}

} // namespace OrbelPlayerX
