#include "RoomForText.h"

#include <QAbstractButton>
#include <QDialog>
#include <QEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QVector>

#include <algorithm>
#include <functional>

namespace OrbelPlayerX {
namespace {

bool showsText(const QWidget* widget)
{
    return qobject_cast<const QLabel*>(widget) || qobject_cast<const QAbstractButton*>(widget) ||
           qobject_cast<const QLineEdit*>(widget);
}

bool wrapsText(const QWidget* widget)
{
    const auto* label = qobject_cast<const QLabel*>(widget);
    return label && label->wordWrap();
}

QLayoutItem* itemHolding(const QWidget* widget, QLayout* layout)
{
    for (int index = 0; QLayoutItem* item = layout->itemAt(index); ++index) {
        if (item->widget() == widget) {
            return item;
        }
        QLayoutItem* inner = item->layout() ? itemHolding(widget, item->layout()) : nullptr;
        if (inner) {
            return inner;
        }
    }
    return nullptr;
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
    for (QWidget* widget : dialog->findChildren<QWidget*>()) {
        if (widget->layout()) {
            m_holders << widget;
        }
        QLayout* layout = widget->parentWidget()->layout();
        m_parts << Part{widget, layout ? itemHolding(widget, layout) : nullptr, showsText(widget)};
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
    const QSize size = m_dialog->size();
    if (widthShortfall(shown, m_dialog, size) == 0 &&
        heightShortfall(shown, heightsNeeded(shown), m_dialog, size) == 0) {
        return;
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
    m_dialog->setFixedSize(width, height);
    layOut(m_dialog->size());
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
