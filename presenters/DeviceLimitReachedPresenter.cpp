#include "DeviceLimitReachedPresenter.h"

#include "DeviceLimitReachedDialog.h"
#include "OSUtilities.h"
#include "WebPages.h"

#include <QPushButton>

namespace OrbelPlayerX {

DeviceLimitReachedPresenter::DeviceLimitReachedPresenter()
    : QObject(nullptr)
    , m_dialog(new DeviceLimitReachedDialog)
{
    connect(m_dialog->cancelButton(), &QPushButton::clicked, this,
            &DeviceLimitReachedPresenter::serviceCancelButton);
    connect(m_dialog->openDeviceManagerButton(), &QPushButton::clicked, this,
            &DeviceLimitReachedPresenter::serviceOpenDeviceManagerButton);
    // Escape and the window's close button mean what Cancel means. Both buttons accept the dialog, so each
    // close still brings exactly one answer.
    connect(m_dialog.get(), &QDialog::rejected, this, &DeviceLimitReachedPresenter::canceled);
}

void DeviceLimitReachedPresenter::show(const std::string& detail)
{
    m_dialog->showModal(QString::fromStdString(detail));
}

void DeviceLimitReachedPresenter::serviceOpenDeviceManagerButton()
{
    WebPages::open(OSUtilities::getPlayerConfigValue(OSUtilities::WebDeviceManagerUrl));
    m_dialog->acceptDialog();
    emit ok();
}

void DeviceLimitReachedPresenter::serviceCancelButton()
{
    m_dialog->acceptDialog();
    emit canceled();
}

} // namespace OrbelPlayerX
