#pragma once

class QDialog;
class QLabel;
class QString;

namespace OrbelPlayerX {

// Fits the dialog to its content as it is now and keeps the user from resizing it.
void fitAndFixSize(QDialog* dialog);

// A rich-text label with one link becomes a link for the keyboard (see LinkKeyboardAccess) and for assistive
// technology (see LinkLabelAccessible).
void makeLink(QLabel* label);

// A label that the flow shows with a message becomes a notification, which screen readers speak as it is
// shown (see MessageLineAccessible).
void makeNotice(QLabel* label);

// Shows `text`, which holds `message` (in markup), in the notice and has assistive technology tell it,
// wherever the focus is: the notice is shown anew, which screen readers speak for a notification, and an
// alert is sent, which only other platforms' bridges pass on. An empty message empties and hides the notice.
// A notice with the focus is only given the text: hidden, it would hand the focus on.
void showNotice(QLabel* notice, const QString& text, const QString& message);

// The words of the label's text, without its markup.
QString plainText(const QLabel* label);

// Fills the lowest place marker of the label's text with `phrase`. The label keeps the filled text between
// showings, so from the second showing on there is no marker left and the text stays as it is.
void fillPlaceMarker(QLabel* label, const QString& phrase);

} // namespace OrbelPlayerX
