#include "FlipDeviceLimitReachedDialog.h"

#include "DialogHelpers.h"
#include "Equip.h"

namespace OrbelPlayerX {

FlipDeviceLimitReachedDialog::FlipDeviceLimitReachedDialog()
{
    m_ui.setupUi(this);
    makeLink(m_ui.DateLabel);
    makeLink(m_ui.SupportLink);
    equip(this);
    m_detailLine = m_ui.DateLabel->text();
}

void FlipDeviceLimitReachedDialog::showModal(const QString& text)
{
    if (!text.isEmpty()) {
        m_ui.DateLabel->setText(m_detailLine.arg(text));
    }
    m_ui.DateLabel->setVisible(!text.isEmpty());
    // Both links precede the button in the tab order; the message is there to be read and closed.
    m_ui.OKButton->setFocus(Qt::OtherFocusReason);
    fitAndFixSize(this);
    setWindowTitle(QObject::tr("Registration Limit Reached"));
    exec();
}

} // namespace OrbelPlayerX
