#include "BareForms.h"

#include "ui_AccountLogin.h"
#include "ui_DeregisterComputer.h"
#include "ui_DeviceLimitReached.h"
#include "ui_FlipDeviceConfirm.h"
#include "ui_FlipDeviceLimitReached.h"

#include <QDialog>

#include <array>

namespace BareForms {
namespace {

template <class Form>
std::unique_ptr<QDialog> dialogWith()
{
    auto dialog = std::make_unique<QDialog>();
    Form form;
    form.setupUi(dialog.get());
    return dialog;
}

} // namespace

void buildAndDeleteAll()
{
    const std::array<std::unique_ptr<QDialog>, 5> dialogs = {
        dialogWith<Ui::AccountLogin>(), dialogWith<Ui::DeregisterComputer>(),
        dialogWith<Ui::FlipDeviceConfirm>(), dialogWith<Ui::FlipDeviceLimitReached>(),
        dialogWith<Ui::DeviceLimitReached>()};
}

std::unique_ptr<QDialog> loginDialog()
{
    return dialogWith<Ui::AccountLogin>();
}

std::unique_ptr<QDialog> deregisterDialog()
{
    return dialogWith<Ui::DeregisterComputer>();
}

} // namespace BareForms
