#pragma once

#include <QStringList>
#include <QtGlobal>

namespace KeshDialogTest {

// While it lives, collects the warnings printed through the toolkit's message handler (and still prints
// them).
class WarningCatcher
{
public:
    WarningCatcher();
    ~WarningCatcher();
    WarningCatcher(const WarningCatcher&) = delete;
    WarningCatcher& operator=(const WarningCatcher&) = delete;

    QStringList warnings() const { return caught; }

private:
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& message);

    QStringList caught;
    QtMessageHandler previous;
};

} // namespace KeshDialogTest
