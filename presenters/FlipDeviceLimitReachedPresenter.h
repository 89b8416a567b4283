#pragma once

#include "IFlipDeviceLimitReachedDialog.h"
#include "OwnedDialog.h"

#include <QObject>
#include <QString>

#include <string>

namespace OrbelPlayerX {

// Tells the user that this computer has reached its limit of registrations to different accounts, with
// links to help. However the dialog is closed, the answer is ok(): it has a single button.
class FlipDeviceLimitReachedPresenter : public QObject
{
    Q_OBJECT

public:
    FlipDeviceLimitReachedPresenter();

    // Runs the message with the services' detail text; the answer is emitted before this returns.
    void show(const std::string& detail);

signals:
    void ok();
    // Never emitted; every presenter offers ok() and canceled(), and the register flow connects both.
    void canceled();

public slots:
    void serviceLinkActivated(QString link);
    void serviceOkButtonClicked();

private:
    OwnedDialog<IFlipDeviceLimitReachedDialog> m_dialog;
};

} // namespace OrbelPlayerX
