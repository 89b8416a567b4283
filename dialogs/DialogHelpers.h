#pragma once

class QDialog;
class QLabel;
class QString;

namespace OrbelPlayerX {

// Fits the dialog to its content as it is now and keeps the user from resizing it.
void fitAndFixSize(QDialog* dialog);

// A rich-text label with one link becomes a link for the keyboard (see LinkKeyboardAccess) and for assistive
// technology (see LinkLabelAccessible). Call it before anything asks for the label's accessible interface:
// the toolkit keeps the first one it makes.
void makeLink(QLabel* label);

// A label becomes a line in which the dialog's messages appear, spoken by screen readers as each is shown
// (see MessageLineAccessible). The same timing as for makeLink applies.
void makeMessageLine(QLabel* line);

// Has assistive technology tell the message the line has just been given, wherever the focus is: the line is
// shown anew, which screen readers speak for a notification, and an alert is sent, which only other
// platforms' bridges pass on. A line that has the focus is spoken as the focus reaches it, and a hidden one
// as it is shown. An empty message says nothing.
void announceMessage(QLabel* line, const QString& message);

// While `doing` is not empty, the dialog shows that a request is under way: a busy cursor over it and `doing`
// in the line, spoken there. The flow disables its buttons while it waits, and a disabled button hands the
// focus on to the next control, which a screen reader then announces; so the focus leaves a button for the
// line. An empty `doing` takes the busy cursor away; the line keeps its text until the next message.
void showBusy(QDialog* dialog, QLabel* line, const QString& doing);

// The words of the label's text, without its markup.
QString plainText(const QLabel* label);

// Fills the lowest place marker of the label's text with `phrase`. The label keeps the filled text between
// showings, so from the second showing on there is no marker left and the text stays as it is.
void fillPlaceMarker(QLabel* label, const QString& phrase);

} // namespace OrbelPlayerX
