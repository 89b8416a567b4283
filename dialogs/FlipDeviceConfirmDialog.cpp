#include "FlipDeviceConfirmDialog.h"

#include "ContrastColours.h"
#include "DialogHelpers.h"
#include "OverActiveWindow.h"
#include "RoomForText.h"

namespace OrbelPlayerX {

FlipDeviceConfirmDialog::FlipDeviceConfirmDialog()
{
    m_ui.setupUi(this);
    makeLink(m_ui.LearnMore);
    new OverActiveWindow(this);
    new RoomForText(this);
    new ContrastColours(this);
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
