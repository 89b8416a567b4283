/*
 * Registers itself as the application-wide handler for two URL schemes, stores what arrives, and
 * gives both schemes back when destroyed.
 */
#include "UrlRecorder.h"

#include <QDesktopServices>
#include <QStringList>

namespace KeshTest {

UrlRecorder::UrlRecorder()
{
    // Qt finds the slot by this name at run time, so renaming open() means changing both strings.
    QDesktopServices::setUrlHandler(QStringLiteral("http"), this, "open");
    QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "open");
}

UrlRecorder::~UrlRecorder()
{
    QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
}

QStringList UrlRecorder::addresses() const
{
    QStringList result;
    for (const QUrl& url : m_urls) {
        result.append(url.toString());
    }
    return result;
}

void UrlRecorder::open(const QUrl& url)
{
    m_urls.append(url);
}

} // namespace KeshTest
