#pragma once

#include <QAccessible>
#include <QDialog>
#include <QList>
#include <QSize>
#include <QStringList>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <type_traits>

namespace KeshDialogTest {

// One widget or layout of a form: its class and the properties that decide how it looks and behaves. The
// values are compared as describeProperties gives them.
struct FormObject
{
    QString name;
    QString className;
    QVariantMap properties;
};

// A text of the form: the object (the dialog by its form name), the text property and what it shows: a
// plain text as it is, a rich text as richTextSummary gives it or, where the row gives rich text, exactly.
// An empty text must not have gone through the translation.
struct FormText
{
    QString row;
    QString object;
    QString property;
    QString shown;
};

// One control as assistive technology presents it.
struct AccessibleControl
{
    QString name; // object name
    QAccessible::Role role;
    QString accessibleName;
    QString description;
};

// A key pressed in the shown dialog with the focus on `focus` (empty: where showModal put it): the push
// button it clicks, if any, and whether it closes the dialog.
struct KeyPress
{
    QString row;
    QString focus;
    Qt::Key key;
    QString clicks;
    bool closes;
};

// A link: the label that shows it and the key that the label hands on when it is followed.
struct Link
{
    QString row;
    QString label;
    QString key;
};

// Tab or Backtab pressed round the dialog shown with `text`: the widgets that get the focus on the way.
struct FocusRound
{
    QString row;
    Qt::Key key;
    QString text;
    QStringList focused;
};

// The line that shows the text given to showModal: the label, what it shows ("%1" stands for the text), the
// height it keeps at the least and whether an empty text hides it. No label where no line shows the text.
struct DetailLine
{
    QString label;
    QString words = QStringLiteral("%1");
    int minimumHeight = 0;
    bool emptyHides = false;
};

// What the tests over all five dialogs know of one of them.
struct DialogUnderTest
{
    QString formName; // also the translation context of the form's texts
    QSize initialSize;
    QString title;     // set by each showing, translated in "QObject"
    QString usualText; // what a flow passes to showModal; the login dialog takes none
    std::function<std::unique_ptr<QDialog>()> make;
    std::function<void(QDialog*, const QString&)> showModal;
    std::function<void(QDialog*)> acceptDialog;
    std::function<void(QDialog*)> rejectDialog;

    // Where the dialog shows an error: the label, setErrorText, the translation context of the red format
    // and a message of the flow. Empty where it shows none.
    QString errorLabel;
    std::function<void(QDialog*, const QString&)> setErrorText;
    QString errorContext;
    QString errorMessage;

    // While a request of the flow is pending (setBusy): the text the error label shows and the button that
    // sends the request. Empty where the dialog sends none.
    QString busyText;
    QString requestButton;
    std::function<void(QDialog*, bool)> setBusy;

    // The label that shows the text given to showModal as rich text; empty where none does.
    QString markupLabel;
    DetailLine detail;

    QList<FormObject> objects;
    QStringList tabOrder;
    QList<FormText> texts;
    QList<KeyPress> keys;
    QList<Link> links;
    QList<FocusRound> focusRounds;
    QList<AccessibleControl> controls;
    // The labels that assistive technology knows as notifications: the error label and any other line that
    // a flow shows with a message.
    QStringList notices;
};

// The plug-in's five dialogs.
const QList<DialogUnderTest>& dialogsUnderTest();
const DialogUnderTest& dialogUnderTest(const QString& formName);

// A push button of a form's button row: fixed in height, at least `minimum` in size, and no default button;
// `more` adds to or replaces these properties.
QVariantMap rowButton(const QSize& minimum, const QVariantMap& more = {});

DialogUnderTest accountLogin();
DialogUnderTest deregisterComputer();
DialogUnderTest flipDeviceConfirm();
DialogUnderTest flipDeviceLimitReached();
DialogUnderTest deviceLimitReached();

// Fills in how `Dialog` is made and reached through its interface `Interface`.
template <class Dialog, class Interface>
void reachThrough(DialogUnderTest* dialog)
{
    const auto as = [](QDialog* shown) { return static_cast<Interface*>(shown); };
    dialog->make = [] { return std::unique_ptr<QDialog>(new Dialog); };
    dialog->showModal = [as](QDialog* shown, const QString& text) {
        if constexpr (std::is_invocable_v<decltype(&Interface::showModal), Interface*>) {
            Q_UNUSED(text);
            as(shown)->showModal();
        } else {
            as(shown)->showModal(text);
        }
    };
    dialog->acceptDialog = [as](QDialog* shown) { as(shown)->acceptDialog(); };
    dialog->rejectDialog = [as](QDialog* shown) { as(shown)->rejectDialog(); };
}

} // namespace KeshDialogTest
