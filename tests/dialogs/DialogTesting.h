#pragma once

#include <QStringList>
#include <QVariantMap>

#include <functional>

class QColor;
class QDialog;
class QObject;
class QWidget;

namespace KeshDialogTest {

// Compares the properties of `object` named in `expected` with their expected values, as text: enums by their
// keys ("AlignCenter", "SetFixedSize"), sizes as "WxH", size policies as "Horizontal/Vertical", fonts as
// "bold" or "normal" (with " italic"); a QString is taken as that text. "buddy" reads the object name of a
// label's buddy.
void checkProperties(const QObject* object, const QVariantMap& expected);

// The names of every named widget under `root`, sorted.
QStringList namedWidgets(const QWidget* root);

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

// Presses `key` (Tab or Backtab) in the shown dialog until `target` has the focus, at most once per widget.
// Returns whether it got there.
bool reachWith(QDialog* shown, QWidget* target, Qt::Key key);

// Presses `key` (Tab or Backtab) in the shown dialog until the focus is back where it started, and returns
// the object names of the widgets that had the focus on the way, the starting one last.
QStringList focusRound(QDialog* shown, Qt::Key key);

// One way a shown dialog ends: through its interface ("acceptDialog", "rejectDialog") or as a user would
// ("Escape", "close button": the window's), with the result code it leaves.
struct Ending
{
    QString how;
    int result;
    bool throughInterface;
};

QList<Ending> endings();

// Adds the test data columns "how", "result" and "throughInterface" and one row per ending.
void addClosingRows();

// Ends a shown dialog `how`.
void finish(QDialog* dialog, const QString& how, const std::function<void()>& acceptDialog,
            const std::function<void()>& rejectDialog);

template <class Dialog>
void finish(Dialog& dialog, const QString& how)
{
    finish(
        &dialog, how, [&dialog] { dialog.acceptDialog(); }, [&dialog] { dialog.rejectDialog(); });
}

} // namespace KeshDialogTest
