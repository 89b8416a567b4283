#include "RoomForText.h"

#include "LabelItem.h"

#include <QAbstractButton>
#include <QBoxLayout>
#include <QDialog>
#include <QEvent>
#include <QHash>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QVector>

#include <algorithm>
#include <functional>
#include <utility>

namespace OrbelPlayerX {
namespace {

bool showsText(const QWidget* widget)
{
    return qobject_cast<const QLabel*>(widget) || qobject_cast<const QAbstractButton*>(widget) ||
           qobject_cast<const QLineEdit*>(widget);
}

// A dialog shows a few states, each with its own texts; one whose texts keep changing finds its size again
// now and then rather than remembering every size it ever had.
const int MostSizesKept = 8;

QString textOf(const QWidget* widget)
{
    if (const auto* label = qobject_cast<const QLabel*>(widget)) {
        return label->text();
    }
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
        return button->text();
    }
    return QString();
}

bool wrapsText(const QWidget* widget)
{
    const auto* label = qobject_cast<const QLabel*>(widget);
    return label && label->wordWrap();
}

// The items of `layout` and the layouts inside it that hold a widget each, by widget. A label gets an item
// that remembers the sizes its texts need; the forms hold their wrapped texts and message lines in box
// layouts.
void collectItems(QLayout* layout, QHash<const QWidget*, const QLayoutItem*>* items)
{
    auto* box = qobject_cast<QBoxLayout*>(layout);
    for (int index = 0; QLayoutItem* item = layout->itemAt(index); ++index) {
        if (item->layout()) {
            collectItems(item->layout(), items);
        } else if (QWidget* widget = item->widget()) {
            auto* label = qobject_cast<QLabel*>(widget);
            items->insert(widget, box && label ? LabelItem::replace(box, label) : item);
        }
    }
}

template <class Part>
int widthNeeded(const Part& part)
{
    if (!part.showsText) {
        return 0;
    }
    return wrapsText(part.widget) ? part.widget->minimumSizeHint().width() : part.widget->sizeHint().width();
}

// The layout item that holds a wrapped text keeps its height for the widths last asked, which spares laying
// the text out again each time.
template <class Part>
int heightNeeded(const Part& part)
{
    const QWidget* widget = part.widget;
    if (!part.showsText) {
        return 0;
    }
    if (!wrapsText(widget)) {
        return widget->sizeHint().height();
    }
    return part.item ? part.item->heightForWidth(widget->width()) : widget->heightForWidth(widget->width());
}

// What the widget asks of its layout, from the item that holds it where there is one: the items remember
// it, where a label measures its text anew after every change.
template <class Part>
std::pair<QSize, QSize> hintsOf(const Part& part)
{
    if (part.item) {
        return {part.item->sizeHint(), part.item->minimumSize()};
    }
    return {part.widget->sizeHint(), part.widget->minimumSizeHint()};
}

// How far the widget reaches, across and down, out of the widgets that hold it, the window taken at `size`.
QSize overreach(const QWidget* widget, const QWidget* window, const QSize& size)
{
    QSize reach(0, 0);
    QRect area = widget->rect();
    for (const QWidget* inner = widget; inner != window; inner = inner->parentWidget()) {
        area.translate(inner->pos());
        const QWidget* outer = inner->parentWidget();
        const QSize room = outer == window ? size : outer->size();
        reach = reach.expandedTo(QSize(area.right() + 1 - room.width(), area.bottom() + 1 - room.height()));
    }
    return reach;
}

// The most that any of the parts lacks across, of the width its text needs or of the room around it, as they
// lie now, the window taken at `size`.
template <class Parts>
int widthShortfall(const Parts& parts, const QWidget* window, const QSize& size)
{
    int lack = 0;
    for (const auto& part : parts) {
        const QWidget* widget = part.widget;
        lack = std::max({lack, widthNeeded(part) - widget->width(), overreach(widget, window, size).width()});
    }
    return lack;
}

// The same down, against the heights their texts need at their widths.
template <class Parts>
int heightShortfall(const Parts& parts, const QVector<int>& heights, const QWidget* window, const QSize& size)
{
    int lack = 0;
    for (int index = 0; index < parts.size(); ++index) {
        const QWidget* widget = parts.at(index).widget;
        lack =
            std::max({lack, heights.at(index) - widget->height(), overreach(widget, window, size).height()});
    }
    return lack;
}

template <class Parts>
QVector<int> heightsNeeded(const Parts& parts)
{
    QVector<int> heights;
    for (const auto& part : parts) {
        heights << heightNeeded(part);
    }
    return heights;
}

// The least value from `least` up that fits, where the larger a value, the better it fits; `least` itself
// where even four times as much does not fit, as growing then does not help. A dialog mostly lacks a few
// pixels, so the steps start small and double.
int leastFitting(int least, const std::function<bool(int)>& fits)
{
    const int limit = 4 * least;
    int low = least;
    int high = least;
    for (int step = 1; !fits(high); step *= 2) {
        if (high >= limit) {
            return least;
        }
        low = high + 1;
        high = qMin(high + step, limit);
    }
    while (low < high) {
        const int middle = low + (high - low) / 2;
        if (fits(middle)) {
            high = middle;
        } else {
            low = middle + 1;
        }
    }
    return high;
}

} // namespace

RoomForText::RoomForText(QDialog* dialog)
    : QObject(dialog)
    , m_dialog(dialog)
{
    m_holders << dialog;
    const QList<QWidget*> widgets = dialog->findChildren<QWidget*>();
    for (QWidget* widget : widgets) {
        if (widget->layout()) {
            m_holders << widget;
        }
    }
    QHash<const QWidget*, const QLayoutItem*> items;
    for (QWidget* holder : std::as_const(m_holders)) {
        collectItems(holder->layout(), &items);
    }
    for (QWidget* widget : widgets) {
        m_parts << Part{widget, items.value(widget), showsText(widget)};
    }
    // A text inside a group box changes the box's measures first and the dialog's only when the box's own
    // layout request comes; by then the changed text may have been drawn.
    for (QWidget* holder : m_holders) {
        holder->installEventFilter(this);
    }
}

bool RoomForText::eventFilter(QObject* watched, QEvent* event)
{
    // A shown dialog has its children in place; a changed one gets them there when its layouts are
    // activated, which the toolkit would do next itself.
    const bool shown = watched == m_dialog && event->type() == QEvent::Show;
    const bool changed = event->type() == QEvent::LayoutRequest && m_dialog->isVisible();
    if (shown || changed) {
        activateLayouts();
        grow();
    }
    return false;
}

void RoomForText::grow()
{
    const QVector<Part> shown = shownParts();
    const Content content = contentOf(shown);
    const auto found = std::find_if(m_found.cbegin(), m_found.cend(),
                                    [&content](const auto& known) { return known.first == content; });
    const QSize size = found != m_found.cend() ? found->second : leastHolding(shown);
    if (found == m_found.cend()) {
        remember(content, size);
    }
    if (size != m_dialog->size()) {
        m_dialog->setFixedSize(size);
        layOut(size);
    }
}

// The dialog's size where everything holds there, or else the least that holds, found by laying the dialog
// out at sizes from its own up.
QSize RoomForText::leastHolding(const QVector<Part>& shown) const
{
    const QSize size = m_dialog->size();
    if (widthShortfall(shown, m_dialog, size) == 0 &&
        heightShortfall(shown, heightsNeeded(shown), m_dialog, size) == 0) {
        return size;
    }
    // The layouts share out the width whatever the height, so the heights the texts need at the width found
    // hold at every height tried.
    const int width = leastFitting(size.width(), [&](int trial) {
        layOut(QSize(trial, size.height()));
        return widthShortfall(shown, m_dialog, QSize(trial, size.height())) == 0;
    });
    layOut(QSize(width, size.height()));
    const QVector<int> heights = heightsNeeded(shown);
    const int height = leastFitting(size.height(), [&](int trial) {
        layOut(QSize(width, trial));
        return heightShortfall(shown, heights, m_dialog, QSize(width, trial)) == 0;
    });
    return QSize(width, height);
}

RoomForText::Content RoomForText::contentOf(const QVector<Part>& shown) const
{
    Content content{m_dialog->size(), {}};
    for (const Part& part : shown) {
        QWidget* widget = part.widget;
        const std::pair<QSize, QSize> hints = part.showsText ? hintsOf(part) : std::pair<QSize, QSize>();
        content.shown << (part.showsText
                              ? Shown{widget, textOf(widget), widget->font(), hints.first, hints.second}
                              : Shown{widget, QString(), QFont(), QSize(), QSize()});
    }
    return content;
}

void RoomForText::remember(const Content& content, const QSize& size)
{
    if (m_found.size() == MostSizesKept) {
        m_found.removeLast();
    }
    m_found.prepend({content, size});
}

bool RoomForText::Shown::operator==(const Shown& other) const
{
    return widget == other.widget && sizeHint == other.sizeHint && minimumSizeHint == other.minimumSizeHint &&
           text == other.text && font == other.font;
}

bool RoomForText::Content::operator==(const Content& other) const
{
    return start == other.start && shown == other.shown;
}

QVector<RoomForText::Part> RoomForText::shownParts() const
{
    QVector<Part> shown;
    for (const Part& part : m_parts) {
        if (part.widget->isVisibleTo(m_dialog)) {
            shown << part;
        }
    }
    return shown;
}

// Inner layouts first: a layout that fixes its widget's size to its content sets the measures the layout
// around it works with.
void RoomForText::activateLayouts() const
{
    for (auto holder = m_holders.crbegin(); holder != m_holders.crend(); ++holder) {
        (*holder)->layout()->activate();
    }
}

// Places the dialog's children where its layouts put them with the dialog at `size`, without resizing it.
void RoomForText::layOut(const QSize& size) const
{
    for (QWidget* holder : m_holders) {
        const QSize room = holder == m_dialog ? size : holder->size();
        holder->layout()->setGeometry(QRect(QPoint(), room).marginsRemoved(holder->contentsMargins()));
    }
}

} // namespace OrbelPlayerX
