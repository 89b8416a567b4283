#include "DeregisterComputerDialog.h"

#include "DialogHelpers.h"

namespace OrbelPlayerX {

DeregisterComputerDialog::DeregisterComputerDialog()
{
    ui.setupUi(this);
    ui.UserInput->setText(QString());
    initialSize = size();
}

void DeregisterComputerDialog::showModal(const QString& email)
{
    fillPlaceMarker(ui.ComputerNameLabel, QObject::tr("this computer"));
    ui.UserInput->setText(email);
    ui.PasswordInput->setText(QString());
    ui.MessageLabel->setText(QString());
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
}

void DeregisterComputerDialog::setWarningText(const QString& text)
{
    ui.WarningLabel->setText(inRed(text));
    ui.WarningLabel->adjustSize();
    setFixedSize(initialSize.width(), initialSize.height() + ui.WarningLabel->height());
}

QString DeregisterComputerDialog::inRed(const QString& text) const
{
    return tr("<font color='%1'>%2</font>").arg(QStringLiteral("red"), text);
}

} // namespace OrbelPlayerX
