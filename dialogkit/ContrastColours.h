#pragma once

#include <QColor>
#include <QHash>
#include <QObject>
#include <QString>

#include <utility>

class QDialog;
class QLabel;
class QPalette;
class QWidget;

namespace OrbelPlayerX {

// Keeps the colours written into a dialog's rich texts readable on the palette it is shown with. The forms
// colour their links blue (#0000ff) and their headings red, and the messages come in the red format; on a
// dark or high-contrast palette, and for red even on the usual light ones, these lack contrast. When the
// dialog is shown and whenever its palette changes, every colour named in a label's text becomes, inside a
// link, the palette's link colour, or where that lacks contrast the nearest colour of its hue that has it;
// elsewhere, the nearest colour of its own hue that has it. Contrast enough is 5.5:1 against the window
// colour the labels are drawn on, so that the drawn text, whose small strokes blend with the background,
// keeps level AA of WCAG 2.1 for normal text, 4.5:1. On a mid-grey window (about #696969 to #828282) not
// even black or white has 5.5:1; there a colour becomes the shade of its hue with the most contrast, lighter
// or darker, where that has 4.5:1, and else black or white, whichever has more. The texts that the
// catalogues translate keep their colours as written, and so does each label's text as last written by
// anyone else: every recolouring starts from it, and only what is shown changes.
class ContrastColours : public QObject
{
public:
    // Watches `dialog` for as long as the dialog lives.
    explicit ContrastColours(QDialog* dialog);

    // The contrast ratio of two colours, from 1:1 to 21:1.
    static double contrast(const QColor& first, const QColor& second);
    // `colour` where it has contrast enough on `background`, else the colour of the same hue and saturation,
    // lighter or darker, nearest to it that has. Where none has, the shade of its hue with the most contrast
    // if that reaches 4.5:1, else black or white, whichever contrasts more.
    static QColor readable(const QColor& colour, const QColor& background);
    // The red that messages in `widget` are shown in, as the red format's colour.
    static QString red(const QWidget* widget);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static QColor nearestReadable(const QColor& colour, const QColor& background);
    void recolour();

    QDialog* m_dialog;
    // The window and link colours the texts were last made readable on, and each label's text as last
    // written by others and as it was left.
    std::pair<QRgb, QRgb> m_colours;
    QHash<const QLabel*, QString> m_writtenTexts;
    QHash<const QLabel*, QString> m_shownTexts;
};

} // namespace OrbelPlayerX
