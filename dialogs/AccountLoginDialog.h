/*
 * Puts the login form behind IAccountLoginDialog: the accessors hand out the form's own widgets,
 * which live as long as the dialog, and the remaining methods control showing, closing and
 * messages.
 */
#pragma once

#include "IAccountLoginDialog.h"
#include "MessageLine.h"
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
    QPushButton* submitButton() override { return m_ui.LoginButton; }
    QPushButton* cancelButton() override { return m_ui.CancelButton; }
    QLabel* learnMoreLabel() override { return m_ui.LearnMoreLink; }
    QPushButton* createAccountButton() override { return m_ui.CreateAccountButton; }
    QPushButton* forgotPasswordButton() override { return m_ui.ForgotPasswordButton; }
    QLineEdit* passwordInput() override { return m_ui.PasswordInput; }
    QLineEdit* emailInput() override { return m_ui.EmailInput; }
    void setBusy(bool busy) override;

private:
    // Empties the message line as well as both inputs, so an earlier error is gone at the next
    // showing.
    void clearCredentials();

    Ui::AccountLogin m_ui;
    // Built on the form's ErrorLabel, so it can be made only after setupUi.
    MessageLine* m_line;
};

} // namespace OrbelPlayerX
