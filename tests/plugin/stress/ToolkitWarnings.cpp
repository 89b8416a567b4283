/*
 * Routes toolkit messages through keep(), which stores warnings and criticals and hands on what it
 * does not drop. The state is file-wide: a second object alive at once would make previous point
 * to keep() itself, which would then recurse.
 */
#include "ToolkitWarnings.h"

#include <utility>

namespace KeshTest {
namespace {

QtMessageHandler previous = nullptr;
QStringList kept;

void keep(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (message.endsWith(QLatin1String("does not support propagateSizeHints()"))) {
        return;
    }
    if (type == QtWarningMsg || type == QtCriticalMsg) {
        kept.append(message);
    }
    previous(type, context, message);
}

} // namespace

ToolkitWarnings::ToolkitWarnings()
{
    previous = qInstallMessageHandler(keep);
}

ToolkitWarnings::~ToolkitWarnings()
{
    qInstallMessageHandler(previous);
    kept.clear();
}

QStringList ToolkitWarnings::take()
{
    return std::exchange(kept, QStringList());
}

} // namespace KeshTest
