#pragma once

#include "IDeregisterComputerDialog.h"
#include "MessageLine.h"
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
    QPushButton* forgotPasswordButton() override { return m_ui.ForgotPasswordButton; }
    QPushButton* cancelButton() override { return m_ui.CancelButton; }
    QPushButton* deregisterButton() override { return m_ui.DeregisterButton; }
    QLabel* notMyAccountLinkLabel() override { return m_ui.NotMyAccountLink; }
    QLineEdit* passwordInput() override { return m_ui.PasswordInput; }
    QLineEdit* userInput() override { return m_ui.UserInput; }
    QLabel* registrationLimitsLinkLabel() override { return m_ui.RegistrationLimitsLink; }
    QLabel* warningLabel() override { return m_ui.WarningLabel; }
    QLabel* customerSupportLinkLabel() override { return m_ui.CustomerSupportLink; }
    void setErrorText(const QString& message) override;
    void setWarningText(const QString& text) override;
    void setBusy(bool busy) override;

private:
    QString inRed(const QString& text) const;

    Ui::DeregisterComputer m_ui;
    MessageLine* m_line;
    // The size the form gives the dialog; it is shown and closed at this size, a warning only adds height.
    // It grows beyond only where its texts need more room.
    QSize m_initialSize;
};

} // namespace OrbelPlayerX
