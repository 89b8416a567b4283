#pragma once

#include "IDeviceLimitReachedDialog.h"
#include "ui_DeviceLimitReached.h"

namespace OrbelPlayerX {

class DeviceLimitReachedDialog : public IDeviceLimitReachedDialog
{
    Q_OBJECT

public:
    DeviceLimitReachedDialog();

    void showModal(const QString& text) override;
    void acceptDialog() override { accept(); }
    void rejectDialog() override { reject(); }
    QPushButton* openDeviceManagerButton() override { return ui.OpenDeviceManagerButton; }
    QPushButton* cancelButton() override { return ui.CancelButton; }
    QLabel* linksLabel() override { return ui.LinksLabel; }

private:
    Ui::DeviceLimitReached ui;
};

} // namespace OrbelPlayerX
