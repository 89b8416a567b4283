#pragma once

#include "IDeviceLimitReachedDialog.h"
#include "OwnedDialog.h"

#include <QObject>

#include <string>

namespace OrbelPlayerX {

// Tells the user that the account has reached its limit of registered players and offers the web account
// manager: ok() when it was opened, canceled() when the user closed the dialog without it.
class DeviceLimitReachedPresenter : public QObject
{
    Q_OBJECT

public:
    DeviceLimitReachedPresenter();

    // Runs the message with the services' detail text; the answer is emitted before this returns.
    void show(const std::string& detail);

signals:
    void ok();
    void canceled();

public slots:
    void serviceOpenDeviceManagerButton();
    void serviceCancelButton();

private:
    OwnedDialog<IDeviceLimitReachedDialog> m_dialog;
};

} // namespace OrbelPlayerX
