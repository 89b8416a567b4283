#pragma once

#include "IDeregisterComputerDialog.h"
#include "ui_DeregisterComputer.h"

#include <QSize>

namespace OrbelPlayerX {

class DeregisterComputerDialog : public IDeregisterComputerDialog
{
    Q_OBJECT

public:
    DeregisterComputerDialog();

    void showModal(const QString& email) override;
    void acceptDialog() override;
    void rejectDialog() override;
    QPushButton* forgotPasswordButton() override { return ui.ForgotPasswordButton; }
    QPushButton* cancelButton() override { return ui.CancelButton; }
    QPushButton* deregisterButton() override { return ui.DeregisterButton; }
    QLabel* notMyAccountLinkLabel() override { return ui.NotMyAccountLink; }
    QLineEdit* passwordInput() override { return ui.PasswordInput; }
    QLineEdit* userInput() override { return ui.UserInput; }
    QLabel* registrationLimitsLinkLabel() override { return ui.RegistrationLimitsLink; }
    QLabel* warningLabel() override { return ui.WarningLabel; }
    QLabel* customerSupportLinkLabel() override { return ui.CustomerSupportLink; }
    void setErrorText(const QString& message) override;
    void setWarningText(const QString& text) override;

private:
    QString inRed(const QString& text) const;

    Ui::DeregisterComputer ui;
    // The size the form gives the dialog; it is shown and closed at this size, a warning only adds height.
    // It grows beyond only where its texts need more room.
    QSize initialSize;
};

} // namespace OrbelPlayerX
