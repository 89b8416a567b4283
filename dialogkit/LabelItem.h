#pragma once

#include <QFont>
#include <QHash>
#include <QLayoutItem>
#include <QMargins>
#include <QSize>
#include <QSizePolicy>
#include <QString>

class QBoxLayout;
class QLabel;

namespace OrbelPlayerX {

// The layout item of a label, which remembers the sizes its text needs for each text and font it has been
// measured with, and for a wrapped text the height at each width. A dialog is laid out again at every
// showing, at every change of its content and at every step of its growing, and measuring a text is most of
// what that costs; the label forgets its measures at every change of its text, and the toolkit's item at
// every change of the layout, so a message line that goes back and forth between a few texts, or a wrapped
// text laid out at the same few widths, would be measured anew each time.
class LabelItem : public QWidgetItemV2
{
public:
    // Takes the place of the item that holds `label` in `layout`, with the same stretch and alignment; null,
    // and nothing changed, where `layout` does not hold the label itself.
    static LabelItem* replace(QBoxLayout* layout, QLabel* label);

    QSize sizeHint() const override;
    QSize minimumSize() const override;
    QSize maximumSize() const override;
    int heightForWidth(int width) const override;
    int minimumHeightForWidth(int width) const override;

private:
    explicit LabelItem(QLabel* label);

    // Everything the sizes depend on besides the width, which is -1 for the sizes that do not depend on one.
    // The frame is part of the contents margins, and the alignment moves the text without resizing it. The
    // dialogs' labels show texts: one given a picture would be measured as the text it had.
    struct Measure
    {
        QString text;
        QFont font;
        QMargins margins;
        int margin;
        int indent;
        bool wordWrap;
        Qt::TextFormat textFormat;
        QSize minimumSize;
        QSize maximumSize;
        QSizePolicy sizePolicy;
        int width;

        bool operator==(const Measure& other) const;
        // The layouts ask at every turn, and hashing a long rich text each time would cost more than the
        // measures it spares; a label's few texts mostly differ in length, and equal ones compare at once,
        // as they share their data.
        friend size_t qHash(const Measure& measure, size_t seed = 0)
        {
            return qHash(measure.text.size(), seed) ^ size_t(measure.width);
        }
    };
    struct Sizes
    {
        QSize hint;
        QSize minimum;
        QSize maximum;
    };

    Measure measureAt(int width) const;
    Sizes sizes() const;

    const QLabel* m_label;
    mutable QHash<Measure, Sizes> m_sizes;
    mutable QHash<Measure, int> m_heights;
};

} // namespace OrbelPlayerX
