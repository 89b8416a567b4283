#pragma once

#include "TrovaServicesInterface.h"

#include <initializer_list>

class QLineEdit;
class QPushButton;
class QWidget;

namespace OrbelPlayerX {

// Where the keyboard focus goes when a flow changes a dialog under the user, after a failure or on a change
// of form: to the control the user acts on next, so that a keyboard user goes on from there and a screen
// reader, which speaks the focused control, tells the message the dialog then puts on it. Call these before
// the dialog shows the message.
namespace FocusRules {

// Refused or malformed credentials are typed again: the password, its text selected to be typed over. After
// any other failure the same request may get through later: `retry`, the button that sends it again.
void afterLoginFailure(TrovaServicesInterface::TrovaServicesError error, QLineEdit* password,
                       QPushButton* retry);

// Values left out: the first enabled input that is empty.
void onFirstEmpty(std::initializer_list<QLineEdit*> inputs);

// The focus arrives as Tab brings it: a line edit's text is selected and a link label's link.
void moveTo(QWidget* control);

} // namespace FocusRules
} // namespace OrbelPlayerX
