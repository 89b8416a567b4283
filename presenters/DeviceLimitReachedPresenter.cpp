#include "DeviceLimitReachedPresenter.h"

#include "DeviceLimitReachedDialog.h"
#include "OSUtilities.h"
#include "WebPages.h"
#include "Wiring.h"

namespace OrbelPlayerX {

DeviceLimitReachedPresenter::DeviceLimitReachedPresenter()
    : DeviceLimitReachedPresenter(std::make_unique<DeviceLimitReachedDialog>())
{
    Wiring::connectOrThrow(dialog->cancelButton(), SIGNAL(clicked()), this, SLOT(serviceCancelButton()));
    Wiring::connectOrThrow(dialog->openDeviceManagerButton(), SIGNAL(clicked()), this,
                           SLOT(serviceOpenDeviceManagerButton()));
    // Escape and the window's close button mean what Cancel means. Both buttons accept the dialog, so each
    // close still brings exactly one answer.
    Wiring::connectOrThrow(dialog, SIGNAL(rejected()), this, SIGNAL(canceled()));
}

// Once this constructor has run the object counts as built, so a failure in the wiring above runs the
// destructor, which gives the dialog back.
DeviceLimitReachedPresenter::DeviceLimitReachedPresenter(
    std::unique_ptr<IDeviceLimitReachedDialog> ownedDialog)
    : QObject(nullptr)
    , dialog(ownedDialog.release())
{}

DeviceLimitReachedPresenter::~DeviceLimitReachedPresenter()
{
    QObject::disconnect(dialog, nullptr, nullptr, nullptr);
    dialog->deleteLater();
}

void DeviceLimitReachedPresenter::show(const std::string& detail)
{
    dialog->showModal(QString::fromStdString(detail));
}

void DeviceLimitReachedPresenter::serviceOpenDeviceManagerButton()
{
    WebPages::open(OSUtilities::getPlayerConfigValue(OSUtilities::WebDeviceManagerUrl));
    dialog->acceptDialog();
    emit ok();
}

void DeviceLimitReachedPresenter::serviceCancelButton()
{
    dialog->acceptDialog();
    emit canceled();
}

} // namespace OrbelPlayerX
