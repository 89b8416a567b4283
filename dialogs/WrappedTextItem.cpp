#include "WrappedTextItem.h"

#include <QBoxLayout>
#include <QLabel>

namespace OrbelPlayerX {
namespace {

// A label's texts and the widths it is laid out at are few; a label whose text keeps changing starts afresh
// now and then rather than keeping every height it was ever asked for.
const int MostHeightsKept = 64;

} // namespace

WrappedTextItem* WrappedTextItem::replace(QBoxLayout* layout, QLabel* label)
{
    const int index = layout->indexOf(label);
    const int stretch = layout->stretch(index);
    QLayoutItem* const toolkitItem = layout->takeAt(index);
    const Qt::Alignment alignment = toolkitItem->alignment();
    // The widget knows one item of its own, the one made first while no other is alive.
    delete toolkitItem;
    auto* const item = new WrappedTextItem(label);
    item->setAlignment(alignment);
    layout->insertItem(index, item);
    layout->setStretch(index, stretch);
    return item;
}

WrappedTextItem::WrappedTextItem(QLabel* label)
    : QWidgetItemV2(label)
    , m_label(label)
{}

bool WrappedTextItem::Measure::operator==(const Measure& other) const
{
    return width == other.width && text == other.text && font == other.font && margins == other.margins &&
           minimumHeight == other.minimumHeight && maximumHeight == other.maximumHeight;
}

int WrappedTextItem::heightForWidth(int width) const
{
    if (isEmpty()) {
        return QWidgetItemV2::heightForWidth(width);
    }
    const Measure measure = measureAt(width);
    const auto known = m_heights.constFind(measure);
    if (known != m_heights.constEnd()) {
        return *known;
    }
    if (m_heights.size() >= MostHeightsKept) {
        m_heights.clear();
    }
    const int height = QWidgetItemV2::heightForWidth(width);
    m_heights.insert(measure, height);
    return height;
}

WrappedTextItem::Measure WrappedTextItem::measureAt(int width) const
{
    return {m_label->text(),          m_label->font(),          m_label->contentsMargins(),
            m_label->minimumHeight(), m_label->maximumHeight(), width};
}

} // namespace OrbelPlayerX
