#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QPushButton;

namespace OrbelPlayerX {

// The flip confirmation as the flip confirm presenter sees it.
class IFlipDeviceConfirmDialog : public QDialog
{
public:
    ~IFlipDeviceConfirmDialog() override = default;

    // Shows the detail text, fits and fixes the size, runs the dialog.
    virtual void showModal(const QString& text) = 0;
    virtual void acceptDialog() = 0;
    virtual void rejectDialog() = 0;
    virtual QPushButton* registerButton() = 0;
    virtual QPushButton* cancelButton() = 0;
    virtual QLabel* dateLabel() = 0;
    virtual QLabel* learnMoreLabel() = 0;
};

} // namespace OrbelPlayerX
