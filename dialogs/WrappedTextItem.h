#pragma once

#include <QFont>
#include <QHash>
#include <QLayoutItem>
#include <QMargins>
#include <QString>

class QBoxLayout;
class QLabel;

namespace OrbelPlayerX {

// The layout item of a label that wraps its text, which remembers the height the text needs for each text,
// font and width it has been measured at. A dialog is laid out again at every showing, at every change of
// its content and at every step of its growing, mostly at the same few widths, and laying out a wrapped
// text is most of what that costs; the toolkit's own item forgets its heights whenever the layout changes.
class WrappedTextItem : public QWidgetItemV2
{
public:
    // Takes the place of the item that holds `label` in `layout`, with the same stretch and alignment.
    static WrappedTextItem* replace(QBoxLayout* layout, QLabel* label);

    int heightForWidth(int width) const override;

private:
    explicit WrappedTextItem(QLabel* label);

    // Everything the height depends on besides the width.
    struct Measure
    {
        QString text;
        QFont font;
        QMargins margins;
        int minimumHeight;
        int maximumHeight;
        int width;

        bool operator==(const Measure& other) const;
        friend size_t qHash(const Measure& measure, size_t seed = 0)
        {
            return qHash(measure.text, seed) ^ size_t(measure.width);
        }
    };

    Measure measureAt(int width) const;

    const QLabel* m_label;
    mutable QHash<Measure, int> m_heights;
};

} // namespace OrbelPlayerX
