/*
 * Helpers for dialog tests: they turn properties, names and focus order into text or lists that
 * can be compared, judge what a widget paints, press keys to move the focus, and close a dialog in
 * a named way. runModal() lets a script call the test's function while the modal dialog is open,
 * and the focus helpers and finish() act on such an open dialog. The names in endings() become
 * test rows and come back to finish(), so the two have to agree.
 */
#include "DialogTesting.h"

#include "Input.h"
#include "ModalScript.h"

#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QMetaProperty>
#include <QSizePolicy>
#include <QTest>
#include <QWidget>

namespace KeshDialogTest {
namespace {

// Gives for example "Expanding/Fixed", or "Expanding/Fixed stretch 1/0" when either stretch is
// set.
QString policyText(const QSizePolicy& policy)
{
    const QMetaEnum keys = QMetaEnum::fromType<QSizePolicy::Policy>();
    QString text = QStringLiteral("%1/%2").arg(QLatin1String(keys.valueToKey(policy.horizontalPolicy())),
                                               QLatin1String(keys.valueToKey(policy.verticalPolicy())));
    if (policy.horizontalStretch() != 0 || policy.verticalStretch() != 0) {
        text +=
            QStringLiteral(" stretch %1/%2").arg(policy.horizontalStretch()).arg(policy.verticalStretch());
    }
    return text;
}

QString valueText(const QObject* object, const QString& name, const QVariant& value)
{
    const QMetaObject* meta = object->metaObject();
    const QMetaProperty property = meta->property(meta->indexOfProperty(name.toLatin1().constData()));
    // Strings go first, which also covers "buddy": read() gives that as an object name, and it is
    // not a property of the label.
    if (value.userType() == QMetaType::QString) {
        return value.toString();
    }
    // Enumerations are compared by key name, whether the expected value was given as the
    // enumeration or as a number; flags are joined with '|'.
    if (property.isEnumType()) {
        const QMetaEnum keys = property.enumerator();
        return QString::fromLatin1(property.isFlagType() ? keys.valueToKeys(value.toInt())
                                                         : QByteArray(keys.valueToKey(value.toInt())));
    }
    switch (value.userType()) {
    case QMetaType::QSize:
        return QStringLiteral("%1x%2").arg(value.toSize().width()).arg(value.toSize().height());
    case QMetaType::QSizePolicy:
        return policyText(value.value<QSizePolicy>());
    // Only bold and italic count here; fonts that differ in family or size give the same text.
    case QMetaType::QFont:
        return QLatin1String(value.value<QFont>().bold() ? "bold" : "normal") +
               QLatin1String(value.value<QFont>().italic() ? " italic" : "");
    default:
        return value.toString();
    }
}

QVariant read(const QObject* object, const QString& name)
{
    // The object has to be a QLabel, as the result of the cast is used unchecked. A label without
    // a buddy gives an empty name.
    if (name == QLatin1String("buddy")) {
        const QWidget* buddy = qobject_cast<const QLabel*>(object)->buddy();
        return buddy ? buddy->objectName() : QString();
    }
    return object->property(name.toLatin1().constData());
}

QString describe(const QObject* object, const QVariantMap& values)
{
    QStringList pairs;
    // The map is sorted by key, so two maps with the same keys list them in the same order.
    for (auto value = values.cbegin(); value != values.cend(); ++value) {
        pairs << value.key() + QLatin1Char('=') + valueText(object, value.key(), value.value());
    }
    return pairs.join(QStringLiteral("; "));
}

// Focus events, which a link label answers by selecting its link, reach only the active window, and the
// offscreen platform activates none by itself.
bool activate(QDialog* shown)
{
    shown->activateWindow();
    return QTest::qWaitForWindowActive(shown);
}

bool near(QRgb pixel, const QColor& colour)
{
    // Each channel has to be less than 60 away: for a red of 200, 141 passes and 140 does not.
    const int tolerance = 60;
    return qAbs(qRed(pixel) - colour.red()) < tolerance && qAbs(qGreen(pixel) - colour.green()) < tolerance &&
           qAbs(qBlue(pixel) - colour.blue()) < tolerance;
}

} // namespace

// Reads just the properties named in `expected` and compares them as one string, so a failure
// shows them all together. A failed QCOMPARE leaves this function, not the test that called it.
void checkProperties(const QObject* object, const QVariantMap& expected)
{
    QVariantMap actual;
    for (auto property = expected.cbegin(); property != expected.cend(); ++property) {
        actual.insert(property.key(), read(object, property.key()));
    }
    QCOMPARE(describe(object, actual), describe(object, expected));
}

QStringList namedWidgets(const QWidget* root)
{
    QStringList names;
    for (const QWidget* widget : root->findChildren<QWidget*>()) {
        // Names starting with "qt_" are those the toolkit gives its own inner widgets. The root
        // itself is not in the list.
        if (!widget->objectName().isEmpty() && !widget->objectName().startsWith(QLatin1String("qt_"))) {
            names << widget->objectName();
        }
    }
    names.sort();
    return names;
}

QStringList tabChain(QWidget* window)
{
    QStringList chain;
    // The focus chain is a ring, so the walk ends when it is back at the window. Hidden and
    // disabled widgets are listed too, as just policy and name are checked.
    for (QWidget* widget = window->nextInFocusChain(); widget != window;
         widget = widget->nextInFocusChain()) {
        if ((widget->focusPolicy() & Qt::TabFocus) && !widget->objectName().isEmpty()) {
            chain << widget->objectName();
        }
    }
    return chain;
}

int pixelsLike(QWidget* widget, const QColor& colour)
{
    const QImage image = widget->grab().toImage();
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            count += near(image.pixel(x, y), colour) ? 1 : 0;
        }
    }
    return count;
}

// True when all pixels equal the first, whatever its colour, and also for a widget of no size,
// whose image has no pixels.
bool paintsNothing(QWidget* widget)
{
    const QImage image = widget->grab().toImage();
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) != image.pixel(0, 0)) {
                return false;
            }
        }
    }
    return true;
}

bool fixedSize(const QWidget* window)
{
    return window->minimumSize() == window->size() && window->maximumSize() == window->size();
}

bool reachWith(QDialog* shown, QWidget* target, Qt::Key key)
{
    if (!activate(shown)) {
        return false;
    }
    const int widgets = shown->findChildren<QWidget*>().size();
    // If the target already has the focus, no key is pressed. The number of child widgets bounds
    // the presses, so a target out of reach gives false instead of an endless loop.
    for (int press = 0; press < widgets && shown->focusWidget() != target; ++press) {
        ModalDriver::pressKey(shown, key);
    }
    return shown->focusWidget() == target;
}

QStringList focusRound(QDialog* shown, Qt::Key key)
{
    if (!activate(shown)) {
        // Returned as an entry, so that the caller's comparison shows why there is no round.
        return {QStringLiteral("the dialog was not activated")};
    }
    const QWidget* start = shown->focusWidget();
    QStringList focused;
    const int widgets = shown->findChildren<QWidget*>().size();
    // The empty list forces a first press while the focus is still at the start. Starting on A in
    // a ring of A, B and C, the result is B, C, A; should the start never come round again, the
    // widget count ends the loop.
    for (int press = 0; press < widgets && (focused.isEmpty() || shown->focusWidget() != start); ++press) {
        ModalDriver::pressKey(shown, key);
        focused << (shown->focusWidget() ? shown->focusWidget()->objectName() : QString());
    }
    return focused;
}

QList<Ending> endings()
{
    return {{QStringLiteral("acceptDialog"), QDialog::Accepted, true},
            {QStringLiteral("rejectDialog"), QDialog::Rejected, true},
            {QStringLiteral("Escape"), QDialog::Rejected, false},
            {QStringLiteral("close button"), QDialog::Rejected, false}};
}

void addClosingRows()
{
    // The columns have to be declared before the first row is added.
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("result");
    QTest::addColumn<bool>("throughInterface");
    for (const Ending& ending : endings()) {
        QTest::newRow(qPrintable(ending.how)) << ending.how << ending.result << ending.throughInterface;
    }
}

void finish(QDialog* dialog, const QString& how, const std::function<void()>& acceptDialog,
            const std::function<void()>& rejectDialog)
{
    if (how == QLatin1String("acceptDialog")) {
        acceptDialog();
    } else if (how == QLatin1String("rejectDialog")) {
        rejectDialog();
    } else if (how == QLatin1String("Escape")) {
        ModalDriver::pressKey(dialog, Qt::Key_Escape);
    } else {
        // An unknown name fails the test here and leaves the dialog open, rather than passing for
        // the close button.
        QVERIFY2(how == QLatin1String("close button"), qPrintable(how));
        dialog->close();
    }
}

bool fixedToContent(const QWidget* window)
{
    // A size of 300x200 with a minimum hint of 280x220 grows to 300x220 and so fails: the fixed
    // size would cut the content off.
    return fixedSize(window) && window->size().expandedTo(window->minimumSizeHint()) == window->size();
}

QString runModal(const QString& dialogName, const std::function<void()>& showModal,
                 const std::function<void(QDialog*)>& whileShown)
{
    ModalDriver::ModalScript script;
    // Started before showModal(), since nothing after that call runs until it returns.
    script.on(dialogName, whileShown).start();
    showModal();
    // The script's own failure comes first, as it says more than that the dialog closed early. An
    // empty result means success.
    if (!script.failure().isEmpty()) {
        return script.failure();
    }
    return script.finished() ? QString() : QStringLiteral("the dialog closed before it was driven");
}

} // namespace KeshDialogTest
