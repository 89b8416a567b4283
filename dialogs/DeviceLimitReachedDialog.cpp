#include "DeviceLimitReachedDialog.h"

#include "ContrastColours.h"
#include "DialogHelpers.h"
#include "OverActiveWindow.h"
#include "RoomForText.h"

namespace OrbelPlayerX {

DeviceLimitReachedDialog::DeviceLimitReachedDialog()
{
    m_ui.setupUi(this);
    new OverActiveWindow(this);
    new RoomForText(this);
    new ContrastColours(this);
}

void DeviceLimitReachedDialog::showModal(const QString& text)
{
    m_ui.AccountEmail->setText(text);
    fitAndFixSize(this);
    setWindowTitle(QObject::tr("Registered Player Limit Reached"));
    exec();
}

} // namespace OrbelPlayerX
