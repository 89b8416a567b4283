/*
 * Puts the player limit form behind IDeviceLimitReachedDialog, handing out its buttons and links
 * label as the form's own widgets, valid while the dialog lives.
 */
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
    // Closing clears nothing; the text shown stays until the next showModal replaces it.
    void acceptDialog() override { accept(); }
    void rejectDialog() override { reject(); }
    QPushButton* openDeviceManagerButton() override { return m_ui.OpenDeviceManagerButton; }
    QPushButton* cancelButton() override { return m_ui.CancelButton; }
    QLabel* linksLabel() override { return m_ui.LinksLabel; }

private:
    Ui::DeviceLimitReached m_ui;
};

} // namespace OrbelPlayerX
