#pragma once

#include "AwaitedAnswer.h"
#include "IDeregisterComputerDialog.h"
#include "OwnedDialog.h"
#include "TrovaServicesInterface.h"

#include <QObject>
#include <QString>

#include <string>

namespace Ulvo {
class Plugin;
class PluginContext;
} // namespace Ulvo

namespace OrbelPlayerX {

// The flow that removes this computer from its account: with the account's password (log in, then
// deregister), or without it in not-my-account mode (deregister at once). The mode is the dialog's: its
// warning is visible only in not-my-account mode; a pending request is a connection to its answer, and a
// completion or failure report of a request this presenter is not waiting for changes nothing.
class DeregisterPresenter : public QObject
{
    Q_OBJECT

public:
    // Throws CannotInitializeException when the account services cannot be reached or a connection is
    // refused.
    explicit DeregisterPresenter(Ulvo::PluginContext* context);
    ~DeregisterPresenter() override;

    // Runs the dialog in its normal form for the account `email`, editable when empty; ok() or canceled() is
    // emitted before this returns. Virtual, as the slots below are, in this order: the presenter's table of
    // virtual functions is part of its contract.
    virtual void show(QString email);

signals:
    void ok();
    void canceled();

public slots:
    virtual void serviceRejected();
    virtual void serviceCancelButton();
    virtual void serviceLinkActivated(QString link);
    virtual void serviceForgotPasswordButton();
    virtual void serviceDeregisterButton();
    virtual void serviceLoginComplete();
    virtual void serviceDeregisterDesktopComplete();
    virtual void serviceFailure(TrovaServicesInterface::TrovaServiceType serviceType,
                                TrovaServicesInterface::TrovaServicesError, std::string, int);

private:
    void connectDialog();
    void requestDeregistration();
    void loginFailed(TrovaServicesInterface::TrovaServicesError error);
    void deregisterDesktopFailed(TrovaServicesInterface::TrovaServicesError error);
    void deregistered();
    void enterNotMyAccountMode();
    void setButtonsEnabled(bool enabled);
    static QString customerSupportPage();

    OwnedDialog<IDeregisterComputerDialog> m_dialog;
    Ulvo::Plugin* m_servicesPlugin = nullptr;
    TrovaServicesInterface* m_services = nullptr;
    AwaitedAnswer m_loginAnswer;
    AwaitedAnswer m_deregistrationAnswer;
};

} // namespace OrbelPlayerX
