#pragma once

#include <QAccessible>
#include <QStringList>
#include <QVariantMap>

#include <functional>

class QColor;
class QDialog;
class QLabel;
class QLayout;
class QObject;
class QSize;
class QWidget;

namespace KeshDialogTest {

// Checks what every dialog of the plug-in is as a window: named after its form, of its own class with
// QDialog's meta-object members only, without parent, of its initial size, carrying the layout `layoutName`.
void checkDialogItself(const QDialog* dialog, const QString& formName, const QString& className,
                       const QSize& initialSize, const QString& layoutName);

// One object of a form as a test expects it: its class, the object name of its parent and some properties.
// Property values are compared as text: enums by their keys ("AlignCenter", "SetFixedSize"), sizes as "WxH",
// size policies as "Horizontal/Vertical", fonts as "bold" or "normal" (with " italic"); a QString is taken as
// that text. "topMargin" reads a layout's top contents margin, "buddy" the object name of a label's buddy.
struct FormObject
{
    QString name;
    QString className;
    QString parentName;
    QVariantMap properties;
};

// Adds the test data columns and one row per object, for checkObjectRow.
void addObjectRows(const QList<FormObject>& objects);

// Checks the object of the current test data row under `root`.
void checkObjectRow(const QObject* root);

// The names of the objects, sorted.
QStringList objectNames(const QList<FormObject>& objects);

// The names of every named widget and layout under `root`, sorted.
QStringList namedObjects(const QObject* root);

// The items of a layout in order: widgets and layouts by object name, spacers as "spacer WxH Horizontal/
// Vertical", form cells as "row R label|field|spanning <item>"; a stretch or an alignment is appended.
QStringList layoutItems(const QLayout* layout);

// The named widgets that Tab visits, in order, starting from the window.
QStringList tabChain(QWidget* window);

// How many pixels the widget paints in about `colour`.
int pixelsLike(QWidget* widget, const QColor& colour);

// True when the widget paints nothing but its background.
bool paintsNothing(QWidget* widget);

// True when the window's size is fixed to its current size.
bool fixedSize(const QWidget* window);

// True when the window's size is fixed and leaves its layout at least the room it needs.
bool fixedToContent(const QWidget* window);

// Runs `showModal` (a dialog's blocking call) and applies `whileShown` to the dialog once it is up; the
// action has to close it. Returns what went wrong, or an empty text.
QString runModal(const QString& dialogName, const std::function<void()>& showModal,
                 const std::function<void(QDialog*)>& whileShown);

// Adds the test data columns for checkTextRow: the object (the dialog by its form name), the text property
// and what the text shows: a plain text as it is, a rich text as richTextSummary gives it or, where the test
// gives rich text, exactly.
void addTextColumns();

// Checks the text of the current test data row, which the dialog translated in `context` while a
// ContextTranslator was installed. An empty text must not have gone through the translation.
void checkTextRow(QDialog* dialog, const QString& context);

// Adds the test data columns for checkLinkHandsOnItsKey: the link label, its key and the way it is followed.
void addLinkColumns();

// Adds one row per way a user follows the link with `key` in the label `labelName`: a click, or Tab (or
// Backtab) until the label has the focus, then Return, Enter or Space.
void addLinkRows(const QString& rowName, const QString& labelName, const QString& key);

// Follows the link with `key` in `label` of the shown dialog `way` and checks that the label only hands the
// key on: one linkActivated(key), no button clicked, the dialog still open, no address opened.
void checkLinkHandsOnItsKey(QDialog* shown, QLabel* label, const QString& key, const QString& way);

// Presses `key` (Tab or Backtab) in the shown dialog until `target` has the focus, at most once per widget.
// Returns whether it got there.
bool reachWith(QDialog* shown, QWidget* target, Qt::Key key);

// Presses `key` (Tab or Backtab) in the shown dialog until the focus is back where it started, and returns
// the object names of the widgets that had the focus on the way, the starting one last.
QStringList focusRound(QDialog* shown, Qt::Key key);

// One control as assistive technology presents it.
struct AccessibleControl
{
    QString name; // object name
    QAccessible::Role role;
    QString accessibleName;
    QString description;
};

// Adds the test data columns and one row per control, for checkAccessibleRow.
void addAccessibleRows(const QList<AccessibleControl>& controls);

// Checks the control of the current test data row through the toolkit's accessibility interface.
void checkAccessibleRow(QDialog* dialog);

// The object names of the controls, sorted.
QStringList controlNames(const QList<AccessibleControl>& controls);

// What pressing a key in a shown dialog did.
struct KeyOutcome
{
    QStringList clicked; // object names of the push buttons clicked
    bool closed = false;
};

// Presses `key` in the shown dialog with the focus on the widget `focus` (an empty name leaves the focus as
// it is) and reports which buttons it clicked and whether it closed the dialog.
KeyOutcome pressIn(QDialog* shown, const QString& focus, Qt::Key key);

// The ways a shown dialog ends (columns "how", "result" and "throughInterface": closed by acceptDialog() or
// rejectDialog() rather than as a user would), for finish() and checkClosing().
void addClosingRows();

// Runs the dialog with `showModal`, lets `close` end it, and checks the result code and that exactly the
// matching one of accepted() and rejected() was emitted.
void checkClosing(QDialog* dialog, const std::function<void()>& showModal, const std::function<void()>& close,
                  int result);

// Closes a shown dialog as a user would: "Escape" presses the key, "close button" closes the window.
void closeAsUser(QDialog* dialog, const QString& how);

// Ends a shown dialog: through its interface ("acceptDialog", "rejectDialog") or as a user would.
template <class Dialog>
void finish(Dialog& dialog, const QString& how)
{
    if (how == QLatin1String("acceptDialog")) {
        dialog.acceptDialog();
    } else if (how == QLatin1String("rejectDialog")) {
        dialog.rejectDialog();
    } else {
        closeAsUser(&dialog, how);
    }
}

} // namespace KeshDialogTest
