#include "FlipDeviceConfirmDialog.h"

#include "DialogHelpers.h"
#include "Equip.h"

namespace OrbelPlayerX {

FlipDeviceConfirmDialog::FlipDeviceConfirmDialog()
{
    m_ui.setupUi(this);
    makeLink(m_ui.LearnMore);
    equip(this);
}

void FlipDeviceConfirmDialog::showModal(const QString& text)
{
    fillPlaceMarker(m_ui.DescriptionLabel, QObject::tr("computer"));
    m_ui.DateLabel->setText(text);
    // The learn-more link precedes the buttons in the tab order; the answer is what the dialog asks for.
    m_ui.RegisterButton->setFocus(Qt::OtherFocusReason);
    fitAndFixSize(this);
    setWindowTitle(QObject::tr("Confirm Registration"));
    exec();
}

} // namespace OrbelPlayerX
