#include "FlipDeviceLimitReachedDialog.h"

#include "DialogHelpers.h"
#include "LinkKeyboardAccess.h"
#include "RoomForText.h"

namespace OrbelPlayerX {

FlipDeviceLimitReachedDialog::FlipDeviceLimitReachedDialog()
{
    ui.setupUi(this);
    new RoomForText(this);
    new LinkKeyboardAccess(ui.DateLabel);
    new LinkKeyboardAccess(ui.SupportLink);
    detailLine = ui.DateLabel->text();
}

void FlipDeviceLimitReachedDialog::showModal(const QString& text)
{
    if (!text.isEmpty()) {
        ui.DateLabel->setText(detailLine.arg(text));
    }
    ui.DateLabel->setVisible(!text.isEmpty());
    // Both links precede the button in the tab order; the message is there to be read and closed.
    ui.OKButton->setFocus(Qt::OtherFocusReason);
    fitAndFixSize(this);
    setWindowTitle(QObject::tr("Registration Limit Reached"));
    exec();
}

} // namespace OrbelPlayerX
