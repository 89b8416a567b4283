#pragma once

#include "IFlipDeviceConfirmDialog.h"
#include "OwnedDialog.h"

#include <QObject>
#include <QString>

#include <string>

namespace OrbelPlayerX {

// Asks the user whether this computer, registered to another account within the last 12 months, shall be
// registered to the current one. Register is answered with ok(); every other way out with canceled().
class FlipConfirmPresenter : public QObject
{
    Q_OBJECT

public:
    FlipConfirmPresenter();

    // Runs the confirmation with the services' detail text; the answer is emitted before this returns.
    void show(const std::string& detail);

signals:
    void ok();
    void canceled();

public slots:
    void serviceRegisterButton();
    void serviceLearnMoreClick(QString label);
    void serviceRejected();
    void serviceCancelButton();

private:
    OwnedDialog<IFlipDeviceConfirmDialog> m_dialog;
};

} // namespace OrbelPlayerX
