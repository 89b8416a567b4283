#pragma once

#include "IFlipDeviceConfirmDialog.h"
#include "ui_FlipDeviceConfirm.h"

namespace OrbelPlayerX {

class FlipDeviceConfirmDialog : public IFlipDeviceConfirmDialog
{
    Q_OBJECT

public:
    FlipDeviceConfirmDialog();

    void showModal(const QString& text) override;
    void acceptDialog() override { accept(); }
    void rejectDialog() override { reject(); }
    QPushButton* registerButton() override { return ui.RegisterButton; }
    QPushButton* cancelButton() override { return ui.CancelButton; }
    QLabel* dateLabel() override { return ui.DateLabel; }
    QLabel* learnMoreLabel() override { return ui.LearnMore; }

private:
    Ui::FlipDeviceConfirm ui;
};

} // namespace OrbelPlayerX
