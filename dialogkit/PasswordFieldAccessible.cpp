/*
 * Serves the text interface from the field itself, keeping no state of its own. Both ways of
 * reading the text end in the ranged text(), which builds mask characters from the length alone,
 * so the typed characters are not part of an answer. Offsets pass through unchanged, since one
 * mask character stands for each character of the text, and caret and selection requests act
 * directly on the field.
 */
#include "PasswordFieldAccessible.h"

#include "PasswordField.h"

namespace OrbelPlayerX {

PasswordFieldAccessible::PasswordFieldAccessible(PasswordField* field)
    : QAccessibleWidget(field, QAccessible::EditableText)
{}

bool PasswordFieldAccessible::isValid() const
{
    return QAccessibleWidget::isValid() && !field()->isChangingText();
}

QAccessible::State PasswordFieldAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    state.readOnly = field()->isReadOnly();
    state.editable = !state.readOnly;
    state.passwordEdit = true;
    state.selectableText = true;
    return state;
}

QString PasswordFieldAccessible::text(QAccessible::Text kind) const
{
    if (kind == QAccessible::Value) {
        return text(0, characterCount());
    }
    return QAccessibleWidget::text(kind);
}

void* PasswordFieldAccessible::interface_cast(QAccessible::InterfaceType type)
{
    // The cast matters: with two base classes the text interface lies at its own address within
    // the object, and a void pointer can no longer be adjusted by the caller.
    if (type == QAccessible::TextInterface) {
        return static_cast<QAccessibleTextInterface*>(this);
    }
    return QAccessibleWidget::interface_cast(type);
}

void PasswordFieldAccessible::selection(int selectionIndex, int* startOffset, int* endOffset) const
{
    *startOffset = 0;
    *endOffset = 0;
    // Any other index, or no selection, leaves both offsets at 0 rather than handing out the
    // field's -1.
    if (selectionIndex == 0 && field()->hasSelectedText()) {
        *startOffset = field()->selectionStart();
        *endOffset = *startOffset + field()->selectionLength();
    }
}

int PasswordFieldAccessible::selectionCount() const
{
    return field()->hasSelectedText() ? 1 : 0;
}

void PasswordFieldAccessible::addSelection(int startOffset, int endOffset)
{
    // A line edit holds a single selection, so adding one replaces the current one.
    setSelection(0, startOffset, endOffset);
}

void PasswordFieldAccessible::removeSelection(int selectionIndex)
{
    if (selectionIndex == 0) {
        field()->deselect();
    }
}

void PasswordFieldAccessible::setSelection(int selectionIndex, int startOffset, int endOffset)
{
    if (selectionIndex == 0) {
        // The field takes a length, not an end: offsets 2 and 5 select 3 characters from 2.
        field()->setSelection(startOffset, endOffset - startOffset);
    }
}

int PasswordFieldAccessible::cursorPosition() const
{
    return field()->cursorPosition();
}

void PasswordFieldAccessible::setCursorPosition(int position)
{
    field()->setCursorPosition(position);
}

QString PasswordFieldAccessible::text(int startOffset, int endOffset) const
{
    // Out-of-range offsets are clamped: of 4 characters, 2 to 9 yields two mask characters, and an
    // end before the start yields none.
    const int start = qBound(0, startOffset, characterCount());
    const int end = qBound(start, endOffset, characterCount());
    return QString(end - start, field()->maskCharacter());
}

int PasswordFieldAccessible::characterCount() const
{
    return field()->text().size();
}

QRect PasswordFieldAccessible::characterRect(int offset) const
{
    const QRect local = field()->characterRect(offset);
    // The field gives its own coordinates, while accessibility clients expect the screen's;
    // offsetAtPoint() maps the other way.
    return QRect(field()->mapToGlobal(local.topLeft()), local.size());
}

int PasswordFieldAccessible::offsetAtPoint(const QPoint& point) const
{
    return field()->cursorPositionAt(field()->mapFromGlobal(point));
}

void PasswordFieldAccessible::scrollToSubstring(int startIndex, int)
{
    // The line edit scrolls to keep its cursor visible, so the caret moves along.
    field()->setCursorPosition(startIndex);
}

QString PasswordFieldAccessible::attributes(int offset, int* startOffset, int* endOffset) const
{
    *startOffset = offset;
    *endOffset = offset;
    return QString();
}

PasswordField* PasswordFieldAccessible::field() const
{
    return static_cast<PasswordField*>(widget());
}

} // namespace OrbelPlayerX
