/*
 * Builds the five generated forms, each on a plain dialog of its own, and hands their ownership to
 * the caller.
 */
#include "BareForms.h"

#include "ui_AccountLogin.h"
#include "ui_DeregisterComputer.h"
#include "ui_DeviceLimitReached.h"
#include "ui_FlipDeviceConfirm.h"
#include "ui_FlipDeviceLimitReached.h"

#include <QDialog>

namespace BareForms {
namespace {

template <class Form>
std::unique_ptr<QDialog> dialogWith()
{
    auto dialog = std::make_unique<QDialog>();
    // Only holds pointers to the widgets, which setupUi makes children of the dialog, so it may go
    // at return.
    Form form;
    form.setupUi(dialog.get());
    return dialog;
}

} // namespace

std::array<std::unique_ptr<QDialog>, 5> buildAll()
{
    return {dialogWith<Ui::AccountLogin>(), dialogWith<Ui::FlipDeviceConfirm>(),
            dialogWith<Ui::FlipDeviceLimitReached>(), dialogWith<Ui::DeviceLimitReached>(),
            dialogWith<Ui::DeregisterComputer>()};
}

} // namespace BareForms
