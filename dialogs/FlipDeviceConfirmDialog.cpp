#include "FlipDeviceConfirmDialog.h"

#include "DialogHelpers.h"
#include "LinkKeyboardAccess.h"
#include "RoomForText.h"

namespace OrbelPlayerX {

FlipDeviceConfirmDialog::FlipDeviceConfirmDialog()
{
    ui.setupUi(this);
    new RoomForText(this);
    new LinkKeyboardAccess(ui.LearnMore);
}

void FlipDeviceConfirmDialog::showModal(const QString& text)
{
    fillPlaceMarker(ui.DescriptionLabel, QObject::tr("computer"));
    ui.DateLabel->setText(text);
    // The learn-more link precedes the buttons in the tab order; the answer is what the dialog asks for.
    ui.RegisterButton->setFocus(Qt::OtherFocusReason);
    fitAndFixSize(this);
    setWindowTitle(QObject::tr("Confirm Registration"));
    exec();
}

} // namespace OrbelPlayerX
