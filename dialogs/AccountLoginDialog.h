#pragma once

#include "IAccountLoginDialog.h"
#include "ui_AccountLogin.h"

namespace OrbelPlayerX {

class AccountLoginDialog : public IAccountLoginDialog
{
    Q_OBJECT

public:
    AccountLoginDialog();

    int showModal() override;
    void acceptDialog() override;
    void rejectDialog() override;
    void setErrorText(QString message) override;
    QPushButton* submitButton() override { return ui.LoginButton; }
    QPushButton* cancelButton() override { return ui.CancelButton; }
    QLabel* learnMoreLabel() override { return ui.LearnMoreLink; }
    QPushButton* createAccountButton() override { return ui.CreateAccountButton; }
    QPushButton* forgotPasswordButton() override { return ui.ForgotPasswordButton; }
    QLineEdit* passwordInput() override { return ui.PasswordInput; }
    QLineEdit* emailInput() override { return ui.EmailInput; }

private:
    void clearCredentials();

    Ui::AccountLogin ui;
};

} // namespace OrbelPlayerX
