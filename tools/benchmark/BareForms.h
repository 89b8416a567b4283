#pragma once

#include <array>
#include <memory>

class QDialog;

// The plug-in's five forms, each on a plain QDialog with nothing of the plug-in around it: what the dialogs
// cost in any design, and so the floor the plug-in's own figures are measured against.
namespace BareForms {

enum Form
{
    Login,
    FlipConfirm,
    FlipLimit,
    DeviceLimit,
    Deregister
};

// All five, in the order of Form, which is the order the plug-in builds its dialogs in when it is created.
std::array<std::unique_ptr<QDialog>, 5> buildAll();

} // namespace BareForms
