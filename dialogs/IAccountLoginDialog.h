#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;

namespace OrbelPlayerX {

// The login window as the register presenter sees it: the presenter connects to the widgets it returns.
class IAccountLoginDialog : public QDialog
{
public:
    ~IAccountLoginDialog() override = default;

    // Clears the inputs and the error, fits and fixes the size, runs the dialog; returns its result code.
    virtual int showModal() = 0;
    virtual void acceptDialog() = 0;
    virtual void rejectDialog() = 0;
    // Shows the message in red; an empty message clears the error.
    virtual void setErrorText(QString message) = 0;
    virtual QPushButton* submitButton() = 0;
    virtual QPushButton* cancelButton() = 0;
    virtual QLabel* learnMoreLabel() = 0;
    virtual QPushButton* createAccountButton() = 0;
    virtual QPushButton* forgotPasswordButton() = 0;
    virtual QLineEdit* passwordInput() = 0;
    virtual QLineEdit* emailInput() = 0;

    // What the plug-in adds to the operations above, after them so that their slots stay where they are.

    // While busy, the flow waits on the services' answer to a login or a registration with the buttons that
    // would send it again disabled, and the dialog says that the login is under way (see MessageLine). Set
    // before the buttons are disabled, cleared before they are enabled again.
    virtual void setBusy(bool busy) = 0;
};

} // namespace OrbelPlayerX
