#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QPushButton;

namespace OrbelPlayerX {

// The flip limit message as the flip device limit reached presenter sees it.
class IFlipDeviceLimitReachedDialog : public QDialog
{
public:
    ~IFlipDeviceLimitReachedDialog() override = default;

    // Shows the detail text in front of the learn-more link (no detail line for an empty text), runs the
    // dialog.
    virtual void showModal(const QString& text) = 0;
    virtual void acceptDialog() = 0;
    virtual void rejectDialog() = 0;
    virtual QPushButton* okButton() = 0;
    virtual QLabel* dateLabel() = 0;
    virtual QLabel* supportLinkLabel() = 0;
};

} // namespace OrbelPlayerX
