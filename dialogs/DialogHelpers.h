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

// A label that the flow shows with a message becomes a notification, which screen readers speak as it is
// shown (see MessageLineAccessible). The same timing as for makeLink applies.
void makeNotice(QLabel* label);

// A label becomes a line in which the dialog's messages appear, a notice hidden while it has no message,
// keeping its room.
void makeMessageLine(QLabel* line);

// Shows `text`, which holds `message` (in markup), in the line and has assistive technology tell it, wherever
// the focus is: the line is shown anew, which screen readers speak for a notification, and an alert is sent,
// which only other platforms' bridges pass on. An empty message empties and hides the line. A line with the
// focus is only given the text, which a screen reader has spoken as the focus reached it.
void showMessage(QLabel* line, const QString& text, const QString& message);

// While `doing` is not empty, the dialog shows that a request is under way: a busy cursor over it and `doing`
// in the line, spoken there. The flow disables its buttons while it waits, and a disabled button hands the
// focus on to the next control, which a screen reader then announces; so the focus leaves a button for the
// line at once, which the screen reader then speaks as the focus reaches it. With the focus elsewhere, the
// line is shown at the next turn of the event loop if the dialog is still busy then. An empty `doing` takes
// the busy cursor away; the line keeps its text until the next message.
void showBusy(QDialog* dialog, QLabel* line, const QString& doing);

// The words of the label's text, without its markup.
QString plainText(const QLabel* label);

// Fills the lowest place marker of the label's text with `phrase`. The label keeps the filled text between
// showings, so from the second showing on there is no marker left and the text stays as it is.
void fillPlaceMarker(QLabel* label, const QString& phrase);

} // namespace OrbelPlayerX
