#pragma once

#include <QAccessibleWidget>

namespace OrbelPlayerX {

class PasswordField;

// What assistive technology learns of a PasswordField: an editable password text named by its label, whose
// text is a mask character for each character typed, with the caret and the selection where they are. It
// answers nothing while the toolkit changes the field's text (see PasswordField). The accessibility cache
// owns it and deletes it with the field.
class PasswordFieldAccessible : public QAccessibleWidget, public QAccessibleTextInterface
{
public:
    explicit PasswordFieldAccessible(PasswordField* field);

    bool isValid() const override;
    QAccessible::State state() const override;
    QString text(QAccessible::Text kind) const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QString text(int startOffset, int endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

private:
    PasswordField* field() const;
};

} // namespace OrbelPlayerX
