#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QPushButton;

namespace OrbelPlayerX {

// The player limit message as the device limit reached presenter sees it.
class IDeviceLimitReachedDialog : public QDialog
{
public:
    ~IDeviceLimitReachedDialog() override = default;

    // Shows the text in the account line, fits and fixes the size, runs the dialog.
    virtual void showModal(const QString& text) = 0;
    virtual void acceptDialog() = 0;
    virtual void rejectDialog() = 0;
    virtual QPushButton* openDeviceManagerButton() = 0;
    virtual QPushButton* cancelButton() = 0;
    // Part of the interface's fixed list of operations, although the presenter does not call it.
    virtual QLabel* linksLabel() = 0;
};

} // namespace OrbelPlayerX
