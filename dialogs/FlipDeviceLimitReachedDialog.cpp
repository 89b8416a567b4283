#include "FlipDeviceLimitReachedDialog.h"

#include "DialogHelpers.h"

namespace OrbelPlayerX {

FlipDeviceLimitReachedDialog::FlipDeviceLimitReachedDialog()
{
    ui.setupUi(this);
    detailLine = ui.DateLabel->text();
}

void FlipDeviceLimitReachedDialog::showModal(const QString& text)
{
    if (!text.isEmpty()) {
        ui.DateLabel->setText(detailLine.arg(text));
    }
    ui.DateLabel->setVisible(!text.isEmpty());
    fitAndFixSize(this);
    setWindowTitle(QObject::tr("Registration Limit Reached"));
    exec();
}

} // namespace OrbelPlayerX
