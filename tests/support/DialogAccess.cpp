/*
 * Finds dialogs and their widgets by object name, then operates them through ModalDriver or reads
 * their state as short words that tests can compare. A name that is not found ends the run in
 * qFatal, so the helpers use the pointers they get without checking them.
 */
#include "DialogAccess.h"

#include "ContrastColours.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>

namespace KeshTest {

QDialog* DialogAccess::dialogNamed(const QString& objectName)
{
    QDialog* found = nullptr;
    for (QWidget* topLevel : QApplication::topLevelWidgets()) {
        if (topLevel->objectName() == objectName) {
            if (found) {
                qFatal("more than one dialog \"%s\"", qPrintable(objectName));
            }
            // A top-level widget of that name that is no QDialog gives null here; if it is the
            // sole match, the run ends with "no dialog".
            found = qobject_cast<QDialog*>(topLevel);
        }
    }
    if (!found) {
        qFatal("no dialog \"%s\"", qPrintable(objectName));
    }
    return found;
}

void DialogAccess::click(QWidget* dialog, const QString& buttonName)
{
    ModalDriver::click(widget<QAbstractButton>(dialog, buttonName));
}

void DialogAccess::leave(QWidget* dialog, const QString& way)
{
    if (way == QLatin1String("Escape")) {
        pressKey(dialog, Qt::Key_Escape);
    } else if (way == QLatin1String("close button")) {
        dialog->close();
    } else {
        click(dialog, way);
    }
}

void DialogAccess::type(QWidget* dialog, const QString& inputName, const QString& text)
{
    auto* input = widget<QLineEdit>(dialog, inputName);
    // Typing starts from an empty field, so earlier contents do not mix with the new text.
    input->clear();
    ModalDriver::type(input, text);
}

bool DialogAccess::isEnabled(QWidget* dialog, const QString& widgetName)
{
    return widget<QWidget>(dialog, widgetName)->isEnabled();
}

QString DialogAccess::buttons(QWidget* dialog, const QStringList& buttonNames)
{
    int enabled = 0;
    for (const QString& name : buttonNames) {
        enabled += isEnabled(dialog, name) ? 1 : 0;
    }
    // Compares the count with the list size: two enabled out of three is "mixed", and an empty
    // list is "enabled" because 0 equals 0.
    if (enabled == buttonNames.size()) {
        return QStringLiteral("enabled");
    }
    return enabled == 0 ? QStringLiteral("disabled") : QStringLiteral("mixed");
}

QString DialogAccess::text(QWidget* dialog, const QString& labelName)
{
    return widget<QLabel>(dialog, labelName)->text();
}

QString DialogAccess::closedAs(const QDialog* dialog)
{
    // Visibility goes first because result() says nothing useful about an open dialog. One that
    // was never shown counts as "rejected", the initial result.
    if (dialog->isVisible()) {
        return QStringLiteral("open");
    }
    return dialog->result() == QDialog::Accepted ? QStringLiteral("accepted") : QStringLiteral("rejected");
}

QString DialogAccess::inRed(const QString& message)
{
    const QDialog onTheApplicationsPalette;
    // One arg() call fills both places, so a "%1" within the message stays as it is.
    return QStringLiteral("<font color='%1'>%2</font>")
        .arg(OrbelPlayerX::ContrastColours::red(&onTheApplicationsPalette), message);
}

bool DialogAccess::run(ModalScript& script, const std::function<void()>& blockingCall)
{
    // The script has to be running beforehand, since the blocking call returns only once its
    // dialog is done.
    script.start();
    blockingCall();
    if (!script.failure().isEmpty()) {
        qWarning("%s", qPrintable(script.failure()));
        return false;
    }
    return script.finished();
}

void DialogAccess::missing(const QWidget* dialog, const QString& objectName)
{
    qFatal("no widget \"%s\" in \"%s\"", qPrintable(objectName), qPrintable(dialog->objectName()));
}

} // namespace KeshTest
