#pragma once

#include <memory>

class QDialog;

// The plug-in's five forms, each on a plain QDialog with nothing of the plug-in around it: what the dialogs
// cost in any design, and so the floor the plug-in's own figures are measured against.
namespace BareForms {

// Builds all five, as the plug-in builds its dialogs when it is created, and deletes them again.
void buildAndDeleteAll();

std::unique_ptr<QDialog> loginDialog();
std::unique_ptr<QDialog> deregisterDialog();

} // namespace BareForms
