/*
 * Routes http and https addresses opened through QDesktopServices into the activity log for as
 * long as a PageCatcher lives.
 */
#include "PageCatcher.h"

#include "ActivityLog.h"

#include <QDesktopServices>
#include <QUrl>

namespace DemoPlayer {

PageCatcher::PageCatcher(ActivityLog& log)
    : m_log(log)
{
    // Qt invokes the handler by name, so open must remain a slot taking a QUrl.
    QDesktopServices::setUrlHandler(QStringLiteral("http"), this, "open");
    QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "open");
}

PageCatcher::~PageCatcher()
{
    QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
}

void PageCatcher::open(const QUrl& url)
{
    m_log.add(QStringLiteral("page"), url.toString());
}

} // namespace DemoPlayer
