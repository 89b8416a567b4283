/*
 * Runs changes of the text under a flag that silences the accessible interface, then reports them
 * in mask characters. Input events that may change the text and clearSecret() both go through
 * changeMasked(), which notes the text, cursor and selection, makes the change and hands the
 * earlier state to reportChange() for comparison. The flag must be down again before that call, or
 * the field's own reports would meet a silent interface too.
 */
#include "PasswordField.h"

#include "AccessibleInterface.h"
#include "PasswordFieldAccessible.h"

#include <QAccessible>
#include <QEvent>
#include <QFontMetrics>
#include <QStyle>

namespace OrbelPlayerX {
namespace {

// The events through which a user changes a line edit's text: keys (typing, deleting, pasting, undoing), an
// input method, a drop, the context menu's actions and a middle-button paste.
bool mayChangeText(QEvent::Type type)
{
    switch (type) {
    case QEvent::KeyPress:
    case QEvent::InputMethod:
    case QEvent::Drop:
    case QEvent::ContextMenu:
    case QEvent::MouseButtonRelease:
        return true;
    default:
        return false;
    }
}

int commonPrefix(const QString& one, const QString& other)
{
    const int limit = qMin(one.size(), other.size());
    int length = 0;
    while (length < limit && one.at(length) == other.at(length)) {
        ++length;
    }
    return length;
}

int commonSuffix(const QString& one, const QString& other, int prefix)
{
    // The prefix is taken off the limit so that no character counts twice. From "aa" to "aaa" the
    // prefix is 2 and the limit 0, which leaves one inserted character; without the subtraction
    // the suffix would be 2, the sum 4, and the insertion would go unreported.
    const int limit = qMin(one.size(), other.size()) - prefix;
    int length = 0;
    while (length < limit && one.at(one.size() - 1 - length) == other.at(other.size() - 1 - length)) {
        ++length;
    }
    return length;
}

} // namespace

PasswordField::PasswordField(QWidget* parent)
    : QLineEdit(parent)
{
    // Before the toolkit reports any change of the text, so that no other interface ever speaks for it.
    useAccessibleInterface(new PasswordFieldAccessible(this));
    setEchoMode(QLineEdit::Password);
}

void PasswordField::clearSecret()
{
    // setText() does not pass through event(), so the change is wrapped here.
    changeMasked([this] { setText(QString()); });
}

QChar PasswordField::maskCharacter() const
{
    return QChar(style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr, this));
}

QRect PasswordField::characterRect(int offset) const
{
    const int advance = QFontMetrics(font()).horizontalAdvance(maskCharacter());
    const QRect caret = cursorRect();
    // Counts from the caret in steps of one mask character, as all are equally wide: with the
    // cursor at 4, its middle at x 40 and an advance of 8, offset 1 lies at 40 - 3 * 8 = 16.
    return QRect(caret.center().x() + (offset - cursorPosition()) * advance, caret.top(), advance,
                 caret.height());
}

bool PasswordField::event(QEvent* event)
{
    if (!mayChangeText(event->type())) {
        return QLineEdit::event(event);
    }
    bool handled = false;
    changeMasked([this, event, &handled] { handled = QLineEdit::event(event); });
    return handled;
}

template <class Change>
void PasswordField::changeMasked(Change change)
{
    // A context menu runs its own event loop inside the outer change; only the outer one reports.
    if (m_changingText) {
        change();
        return;
    }
    const QString before = text();
    const int cursorBefore = cursorPosition();
    const int selectionBefore = selectionLength();
    m_changingText = true;
    change();
    m_changingText = false;
    reportChange(before, cursorBefore, selectionBefore);
}

// Reports the one stretch between the common prefix and suffix. Replacing "bc" in "abcd" with "x"
// leaves a prefix and a suffix of 1 each, so two mask characters are removed at 1, then one is
// inserted there.
void PasswordField::reportChange(const QString& before, int cursorBefore, int selectionBefore)
{
    if (!QAccessible::isActive()) {
        return;
    }
    const QString after = text();
    const int prefix = commonPrefix(before, after);
    const int suffix = commonSuffix(before, after, prefix);
    if (before.size() > prefix + suffix) {
        QAccessibleTextRemoveEvent removal(this, prefix, masked(before.size() - prefix - suffix));
        QAccessible::updateAccessibility(&removal);
    }
    if (after.size() > prefix + suffix) {
        QAccessibleTextInsertEvent insertion(this, prefix, masked(after.size() - prefix - suffix));
        QAccessible::updateAccessibility(&insertion);
    }
    if (selectionLength() != selectionBefore || (selectionLength() > 0 && cursorPosition() != cursorBefore)) {
        // Without a selection selectionStart() is -1; the cursor then stands in, and a selection
        // just dropped is reported as an empty range there.
        const int start = selectionStart() < 0 ? cursorPosition() : selectionStart();
        QAccessibleTextSelectionEvent selection(this, start, start + selectionLength());
        QAccessible::updateAccessibility(&selection);
    } else if (cursorPosition() != cursorBefore) {
        QAccessibleTextCursorEvent caret(this, cursorPosition());
        QAccessible::updateAccessibility(&caret);
    }
}

QString PasswordField::masked(int length) const
{
    return QString(length, maskCharacter());
}

} // namespace OrbelPlayerX
