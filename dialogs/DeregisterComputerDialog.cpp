/*
 * Runs the deregistration form at a fixed size recorded at construction. showModal and both ways
 * of closing return to that size, and setWarningText adds the warning's height to it, so the extra
 * room lasts until the next of these calls. Errors and the busy state share one message line,
 * apart from the warning label.
 */
#include "DeregisterComputerDialog.h"

#include "ContrastColours.h"
#include "DialogHelpers.h"
#include "Equip.h"

namespace OrbelPlayerX {

DeregisterComputerDialog::DeregisterComputerDialog()
{
    m_ui.setupUi(this);
    for (QLabel* link : {m_ui.NotMyAccountLink, m_ui.RegistrationLimitsLink, m_ui.CustomerSupportLink}) {
        makeLink(link);
    }
    m_line = new MessageLine(m_ui.MessageLabel);
    makeNotice(m_ui.WarningLabel);
    equip(this);
    m_ui.UserInput->setText(QString());
    m_initialSize = size();
}

void DeregisterComputerDialog::showModal(const QString& email)
{
    // Changes the label at the first showing only, as no marker is left afterwards.
    fillPlaceMarker(m_ui.ComputerNameLabel, QObject::tr("this computer"));
    m_ui.UserInput->setText(email);
    m_ui.PasswordInput->clearSecret();
    m_line->showMessage(QString(), QString());
    // The not-my-account link precedes the password in the tab order; typing starts in the first open field.
    (m_ui.UserInput->isEnabled() ? m_ui.UserInput : m_ui.PasswordInput)->setFocus(Qt::OtherFocusReason);
    // Takes back the height of a warning set before this call, so a warning needs to be set while
    // the dialog is open.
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
    m_line->showMessage(inRed(message), message);
}

void DeregisterComputerDialog::setWarningText(const QString& text)
{
    showNotice(m_ui.WarningLabel, inRed(text), text);
    // The label takes its own height first, as the next line reads it. Counting from the initial
    // size keeps warnings from adding up: at 400 by 300, a warning 40 high gives 340, and a later
    // one 60 high gives 360, not 400.
    m_ui.WarningLabel->adjustSize();
    setFixedSize(m_initialSize.width(), m_initialSize.height() + m_ui.WarningLabel->height());
}

void DeregisterComputerDialog::setBusy(bool busy)
{
    if (busy) {
        m_line->showPending(QObject::tr("Deregistering..."));
    } else {
        m_line->endPending();
    }
}

QString DeregisterComputerDialog::inRed(const QString& text) const
{
    return tr("<font color='%1'>%2</font>").arg(ContrastColours::red(this), text);
}

} // namespace OrbelPlayerX
