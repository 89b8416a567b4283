#include "LabelItem.h"

#include <QBoxLayout>
#include <QLabel>

namespace OrbelPlayerX {
namespace {

// A label's texts and the widths it is laid out at are few; a label whose text keeps changing starts afresh
// now and then rather than keeping every measure it was ever asked for.
const int MostMeasuresKept = 64;

template <class Value, class Measure, class Measuring>
Value remembered(QHash<Measure, Value>& known, const Measure& measure, Measuring measuring)
{
    const auto found = known.constFind(measure);
    if (found != known.constEnd()) {
        return *found;
    }
    if (known.size() >= MostMeasuresKept) {
        known.clear();
    }
    const Value value = measuring();
    known.insert(measure, value);
    return value;
}

} // namespace

LabelItem* LabelItem::replace(QBoxLayout* layout, QLabel* label)
{
    const int index = layout->indexOf(label);
    if (index < 0) {
        return nullptr;
    }
    const int stretch = layout->stretch(index);
    QLayoutItem* const toolkitItem = layout->takeAt(index);
    const Qt::Alignment alignment = toolkitItem->alignment();
    // The widget knows one item of its own, the one made first while no other is alive.
    delete toolkitItem;
    auto* const item = new LabelItem(label);
    item->setAlignment(alignment);
    layout->insertItem(index, item);
    layout->setStretch(index, stretch);
    return item;
}

LabelItem::LabelItem(QLabel* label)
    : QWidgetItemV2(label)
    , m_label(label)
{}

bool LabelItem::Measure::operator==(const Measure& other) const
{
    return width == other.width && text == other.text && font == other.font && margins == other.margins &&
           margin == other.margin && indent == other.indent && wordWrap == other.wordWrap &&
           textFormat == other.textFormat && minimumSize == other.minimumSize &&
           maximumSize == other.maximumSize && sizePolicy == other.sizePolicy;
}

QSize LabelItem::sizeHint() const
{
    return isEmpty() ? QWidgetItemV2::sizeHint() : sizes().hint;
}

QSize LabelItem::minimumSize() const
{
    return isEmpty() ? QWidgetItemV2::minimumSize() : sizes().minimum;
}

QSize LabelItem::maximumSize() const
{
    return isEmpty() ? QWidgetItemV2::maximumSize() : sizes().maximum;
}

int LabelItem::heightForWidth(int width) const
{
    if (isEmpty()) {
        return QWidgetItemV2::heightForWidth(width);
    }
    return remembered(m_heights, measureAt(width), [&] { return QWidgetItemV2::heightForWidth(width); });
}

// Asked of each item as Qt 6's layouts fit a window to its content. A label holds no layout of its own, so
// its least height at a width is the height it needs there, which the toolkit's item would measure again.
int LabelItem::minimumHeightForWidth(int width) const
{
    return heightForWidth(width);
}

LabelItem::Sizes LabelItem::sizes() const
{
    return remembered(m_sizes, measureAt(-1), [this] {
        return Sizes{QWidgetItemV2::sizeHint(), QWidgetItemV2::minimumSize(), QWidgetItemV2::maximumSize()};
    });
}

LabelItem::Measure LabelItem::measureAt(int width) const
{
    return {m_label->text(),
            m_label->font(),
            m_label->contentsMargins(),
            m_label->margin(),
            m_label->indent(),
            m_label->wordWrap(),
            m_label->textFormat(),
            m_label->minimumSize(),
            m_label->maximumSize(),
            m_label->sizePolicy(),
            width};
}

} // namespace OrbelPlayerX
