#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;

namespace OrbelPlayerX {

// The deregister window as the deregister presenter sees it. The presenter decides which widgets are enabled
// and visible before each showing; the dialog keeps those states.
class IDeregisterComputerDialog : public QDialog
{
public:
    ~IDeregisterComputerDialog() override = default;

    // Shows the account's e-mail, clears the password and the message, runs the dialog at its initial size.
    virtual void showModal(const QString& email) = 0;
    virtual void acceptDialog() = 0;
    virtual void rejectDialog() = 0;
    virtual QPushButton* forgotPasswordButton() = 0;
    virtual QPushButton* cancelButton() = 0;
    virtual QPushButton* deregisterButton() = 0;
    virtual QLabel* notMyAccountLinkLabel() = 0;
    virtual QLineEdit* passwordInput() = 0;
    virtual QLineEdit* userInput() = 0;
    virtual QLabel* registrationLimitsLinkLabel() = 0;
    virtual QLabel* warningLabel() = 0;
    virtual QLabel* customerSupportLinkLabel() = 0;
    // Shows the message in red below the password; an empty message clears it.
    virtual void setErrorText(const QString& message) = 0;
    // Shows the text in red in the warning label and grows the dialog by the label's height.
    virtual void setWarningText(const QString& text) = 0;

    // What the plug-in adds to the operations above, after them so that their slots stay where they are.

    // While busy, the flow waits on the services' answer to a login or a deregistration with the buttons that
    // would send it again disabled, and the dialog says that the deregistration is under way (see
    // MessageLine). Set before the buttons are disabled, cleared before they are enabled again.
    virtual void setBusy(bool busy) = 0;
};

} // namespace OrbelPlayerX
