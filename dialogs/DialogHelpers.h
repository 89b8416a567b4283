#pragma once

class QDialog;
class QLabel;
class QString;

namespace OrbelPlayerX {

// Fits the dialog to its content as it is now and keeps the user from resizing it.
void fitAndFixSize(QDialog* dialog);

// Alerts assistive technology to a message the visible label has just been given, as the label itself only
// reports a new name, which screen readers read out for the focused control, and the focus stays in the
// fields. Not every platform's bridge passes the alert on, so the message also goes on the focused control
// (see describeOnFocusedControl). An empty message clears the label and says nothing.
void announceMessage(QLabel* label, const QString& message);

// Fills the lowest place marker of the label's text with `phrase`. The label keeps the filled text between
// showings, so from the second showing on there is no marker left and the text stays as it is.
void fillPlaceMarker(QLabel* label, const QString& phrase);

} // namespace OrbelPlayerX
