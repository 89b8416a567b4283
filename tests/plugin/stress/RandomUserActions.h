#pragma once

#include <QString>

#include <functional>

class QDialog;

namespace KeshTest {

class StressRandom;

// The user's turns of a stress run: one random thing a user can do in the dialog on top, told to `note`
// before it is done (it may open a dialog and only return when that has closed). Every button, key, link
// and way of closing of the five dialogs is among them; fields are typed in only while they are enabled.
class RandomUserActions
{
public:
    using Note = std::function<void(const QString&)>;

    RandomUserActions(StressRandom& random, Note note);

    void actOn(QDialog* dialog);

private:
    void onLogin(QDialog* dialog);
    void onDeregister(QDialog* dialog);
    void onFlipConfirm(QDialog* dialog);
    void onFlipLimit(QDialog* dialog);
    void onDeviceLimit(QDialog* dialog);

    void submitLogin(QDialog* dialog, bool filled);
    void submitDeregister(QDialog* dialog, bool filled);
    void type(QDialog* dialog, const char* input, const QString& text);
    void click(QDialog* dialog, const char* button);
    void followLink(QDialog* dialog, const char* label, const char* target);
    // Escape, the window's close button or Enter.
    void dismiss(QDialog* dialog);
    QString filledValue();

    StressRandom& random;
    Note note;
};

} // namespace KeshTest
