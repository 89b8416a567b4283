/*
 * Puts the form behind the interface its presenter drives: showModal() blocks in exec() until
 * acceptDialog(), rejectDialog() or the user ends it, and passes no result back.
 */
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
    QPushButton* registerButton() override { return m_ui.RegisterButton; }
    QPushButton* cancelButton() override { return m_ui.CancelButton; }
    QLabel* dateLabel() override { return m_ui.DateLabel; }
    QLabel* learnMoreLabel() override { return m_ui.LearnMore; }

private:
    // The widgets handed out belong to the dialog and die with it.
    Ui::FlipDeviceConfirm m_ui;
};

} // namespace OrbelPlayerX
