/*
 * Helpers that turn the state of the presenters' dialogs into plain values, such as counts and
 * short strings, which a test can compare in one step.
 */
#include "PresenterChecks.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>

namespace KeshTest {

QHash<QString, int> PresenterChecks::dialogCounts()
{
    QHash<QString, int> counts;
    for (const char* name : {"AccountLogin", "DeregisterComputer", "FlipDeviceConfirm",
                             "FlipDeviceLimitReached", "DeviceLimitReached"}) {
        // Every known dialog gets an entry, so a test can compare the whole hash and see zeros
        // too.
        counts.insert(QString::fromLatin1(name), 0);
    }
    for (QWidget* topLevel : QApplication::topLevelWidgets()) {
        // Asking first keeps other windows out, since operator[] would add them. Hidden dialogs
        // count as well.
        if (counts.contains(topLevel->objectName())) {
            ++counts[topLevel->objectName()];
        }
    }
    return counts;
}

void PresenterChecks::servicesFailureData()
{
    QTest::addColumn<QString>("failure");
    QTest::newRow("no services plug-in") << QStringLiteral("no services plug-in");
    QTest::newRow("services not loadable") << QStringLiteral("services not loadable");
    QTest::newRow("interface withheld") << QStringLiteral("interface withheld");
}

void PresenterChecks::flushDeferredDeletions()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QString PresenterChecks::focusAndMessages(const QWidget* dialog)
{
    const QWidget* const focused = dialog->focusWidget();
    if (!focused) {
        return QStringLiteral("nothing");
    }
    QString name = focused->objectName();
    const auto* input = qobject_cast<const QLineEdit*>(focused);
    // An empty field is never marked as selected, although its selected text and its text are
    // equal.
    if (input && !input->text().isEmpty() && input->selectedText() == input->text()) {
        name += QStringLiteral(" [selected]");
    }
    QStringList messages;
    for (QLabel* label : dialog->findChildren<QLabel*>()) {
        QAccessibleInterface* const accessible = QAccessible::queryAccessibleInterface(label);
        // Only visible labels with the notification role count as messages. Two of them give
        // "field: first | second", with "field [selected]" if all its text is selected.
        if (label->isVisible() && accessible->role() == QAccessible::Notification) {
            messages << accessible->text(QAccessible::Name).simplified();
        }
    }
    return name + QStringLiteral(": ") + messages.join(QStringLiteral(" | "));
}

QString PresenterChecks::pending(const QWidget* dialog, const QString& line)
{
    // Delivers calls still queued from signals, so the text below shows their effect.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
    const QWidget* const focused = dialog->focusWidget();
    const bool busy = dialog->cursor().shape() == Qt::BusyCursor;
    return (focused ? focused->objectName() : QStringLiteral("nothing")) + QStringLiteral(": ") +
           dialog->findChild<QLabel*>(line)->text() +
           (busy ? QStringLiteral(", busy cursor") : QStringLiteral(", usual cursor"));
}

} // namespace KeshTest
