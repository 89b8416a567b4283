#include "DeregisterComputerDialog.h"

#include "ContrastColours.h"
#include "DialogHelpers.h"
#include "OverActiveWindow.h"
#include "RoomForText.h"

namespace OrbelPlayerX {

DeregisterComputerDialog::DeregisterComputerDialog()
{
    m_ui.setupUi(this);
    for (QLabel* link : {m_ui.NotMyAccountLink, m_ui.RegistrationLimitsLink, m_ui.CustomerSupportLink}) {
        makeLink(link);
    }
    makeMessageLine(m_ui.MessageLabel);
    makeNotice(m_ui.WarningLabel);
    new OverActiveWindow(this);
    new RoomForText(this);
    new ContrastColours(this);
    m_ui.UserInput->setText(QString());
    m_initialSize = size();
}

void DeregisterComputerDialog::showModal(const QString& email)
{
    fillPlaceMarker(m_ui.ComputerNameLabel, QObject::tr("this computer"));
    m_ui.UserInput->setText(email);
    m_ui.PasswordInput->clearSecret();
    showMessage(m_ui.MessageLabel, QString(), QString());
    // A flow may have ended while a request was pending.
    setBusy(false);
    // The not-my-account link precedes the password in the tab order; typing starts in the first open field.
    (m_ui.UserInput->isEnabled() ? m_ui.UserInput : m_ui.PasswordInput)->setFocus(Qt::OtherFocusReason);
    setFixedSize(m_initialSize);
    setWindowTitle(QObject::tr("Deregister Computer"));
    exec();
}

void DeregisterComputerDialog::acceptDialog()
{
    setFixedSize(m_initialSize);
    accept();
}

void DeregisterComputerDialog::rejectDialog()
{
    setFixedSize(m_initialSize);
    reject();
}

void DeregisterComputerDialog::setErrorText(const QString& message)
{
    showMessage(m_ui.MessageLabel, inRed(message), message);
}

void DeregisterComputerDialog::setWarningText(const QString& text)
{
    showMessage(m_ui.WarningLabel, inRed(text), text);
    m_ui.WarningLabel->adjustSize();
    setFixedSize(m_initialSize.width(), m_initialSize.height() + m_ui.WarningLabel->height());
}

void DeregisterComputerDialog::setBusy(bool busy)
{
    showBusy(this, m_ui.MessageLabel, busy ? QObject::tr("Deregistering...") : QString());
}

QString DeregisterComputerDialog::inRed(const QString& text) const
{
    return tr("<font color='%1'>%2</font>").arg(ContrastColours::red(this), text);
}

} // namespace OrbelPlayerX
