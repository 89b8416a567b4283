#pragma once

#include <QStringList>
#include <QVariantMap>

#include <functional>

class QColor;
class QDialog;
class QLabel;
class QLayout;
class QObject;
class QWidget;

namespace KeshDialogTest {

// One object of a form as a test expects it: its class, the object name of its parent and some properties.
// Property values are compared as text: enums by their keys ("AlignCenter", "SetFixedSize"), sizes as "WxH",
// size policies as "Horizontal/Vertical", fonts as "bold" or "normal"; a QString is taken as that text.
// "topMargin" reads a layout's top contents margin, "buddy" the object name of a label's buddy.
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

// Clicks the link with `key` in `label` of the shown dialog and checks that the label only hands the key on:
// one linkActivated(key), the dialog still open, no address opened.
void checkLinkHandsOnItsKey(QDialog* shown, QLabel* label, const QString& key);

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
