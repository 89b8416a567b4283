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
    QPushButton* okButton() override { return m_ui.OKButton; }
    QLabel* dateLabel() override { return m_ui.DateLabel; }
    QLabel* supportLinkLabel() override { return m_ui.SupportLink; }

private:
    Ui::FlipDeviceLimitReached m_ui;
    // The form's detail line with its place marker; every showing fills it afresh.
    QString m_detailLine;
};

} // namespace OrbelPlayerX
