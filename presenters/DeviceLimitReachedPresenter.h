#pragma once

#include <QObject>

#include <string>

namespace OrbelPlayerX {

class IDeviceLimitReachedDialog;

// Tells the user that the account has reached its limit of registered players and offers the web account
// manager: ok() when it was opened, canceled() when the user closed the dialog without it.
class DeviceLimitReachedPresenter : public QObject
{
    Q_OBJECT

public:
    DeviceLimitReachedPresenter();
    ~DeviceLimitReachedPresenter() override;

    // Runs the message with the services' detail text; the answer is emitted before this returns.
    void show(const std::string& detail);

signals:
    void ok();
    void canceled();

public slots:
    void serviceOpenDeviceManagerButton();
    void serviceCancelButton();

private:
    IDeviceLimitReachedDialog* m_dialog;
};

} // namespace OrbelPlayerX
