#include "PresenterChecks.h"

#include <QApplication>
#include <QLineEdit>
#include <QWidget>

namespace KeshTest {

QHash<QString, int> PresenterChecks::dialogCounts()
{
    QHash<QString, int> counts;
    for (const char* name : {"AccountLogin", "DeregisterComputer", "FlipDeviceConfirm",
                             "FlipDeviceLimitReached", "DeviceLimitReached"}) {
        counts.insert(QString::fromLatin1(name), 0);
    }
    for (QWidget* topLevel : QApplication::topLevelWidgets()) {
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

QString PresenterChecks::focusAndDescription(const QWidget* dialog)
{
    const QWidget* const focused = dialog->focusWidget();
    if (!focused) {
        return QStringLiteral("nothing");
    }
    QString name = focused->objectName();
    const auto* input = qobject_cast<const QLineEdit*>(focused);
    if (input && !input->text().isEmpty() && input->selectedText() == input->text()) {
        name += QStringLiteral(" [selected]");
    }
    return name + QStringLiteral(": ") + focused->accessibleDescription();
}

} // namespace KeshTest
