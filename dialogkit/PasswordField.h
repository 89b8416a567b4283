#pragma once

#include <QLineEdit>

namespace OrbelPlayerX {

// A password input that tells assistive technology what it shows, never what is typed. The toolkit's line
// edit reports every change of its text with the characters themselves, also in password mode, and the
// platform's accessibility bridge hands them on to every client of the user's accessibility bus. While the
// toolkit changes this field's text, its accessible interface (PasswordFieldAccessible) does not answer, so
// the bridge drops those reports; the field then reports the change itself, with one mask character for each
// character. Only this field is touched: the host's other widgets keep the toolkit's accessibility as it is.
class PasswordField : public QLineEdit
{
    Q_OBJECT

public:
    explicit PasswordField(QWidget* parent = nullptr);

    // Empties the field as setText() does, with the removal reported masked; setText() itself would report
    // the whole password to assistive technology.
    void clearSecret();

    // True while the toolkit changes the text from a user's input or from clearSecret().
    bool isChangingText() const { return m_changingText; }
    // The character that stands for each character of the password, as the field draws it.
    QChar maskCharacter() const;
    // Where the character at `offset` is drawn, in the field's coordinates.
    QRect characterRect(int offset) const;

protected:
    bool event(QEvent* event) override;

private:
    template <class Change>
    void changeMasked(Change change);
    void reportChange(const QString& before, int cursorBefore, int selectionBefore);
    QString masked(int length) const;

    bool m_changingText = false;
};

} // namespace OrbelPlayerX
