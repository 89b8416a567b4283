#pragma once

#include "IFlipDeviceLimitReachedDialog.h"
#include "ui_FlipDeviceLimitReached.h"

namespace OrbelPlayerX {

class FlipDeviceLimitReachedDialog : public IFlipDeviceLimitReachedDialog
{
    Q_OBJECT

public:
    FlipDeviceLimitReachedDialog();

    void showModal(const QString& text) override;
    void acceptDialog() override { accept(); }
    void rejectDialog() override { reject(); }
    QPushButton* okButton() override { return ui.OKButton; }
    QLabel* dateLabel() override { return ui.DateLabel; }
    QLabel* supportLinkLabel() override { return ui.SupportLink; }

private:
    Ui::FlipDeviceLimitReached ui;
    // The form's detail line with its place marker; every showing fills it afresh.
    QString detailLine;
};

} // namespace OrbelPlayerX
