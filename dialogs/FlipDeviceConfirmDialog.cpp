#include "FlipDeviceConfirmDialog.h"

#include "DialogHelpers.h"

namespace OrbelPlayerX {

FlipDeviceConfirmDialog::FlipDeviceConfirmDialog()
{
    ui.setupUi(this);
}

void FlipDeviceConfirmDialog::showModal(const QString& text)
{
    fillPlaceMarker(ui.DescriptionLabel, QObject::tr("computer"));
    ui.DateLabel->setText(text);
    fitAndFixSize(this);
    setWindowTitle(QObject::tr("Confirm Registration"));
    exec();
}

} // namespace OrbelPlayerX
