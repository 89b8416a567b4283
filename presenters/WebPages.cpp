/*
 * Builds page addresses on host names fixed at compile time and hands them to the desktop.
 */
#include "WebPages.h"

#include "OSUtilities.h"

#include <QDesktopServices>
#include <QUrl>

namespace OrbelPlayerX {

QString WebPages::webRoot()
{
    return homePage() + QLatin1Char('/');
}

QString WebPages::homePage()
{
    // The host macro must expand to a string literal, as it is joined to the one before it.
    return QStringLiteral("https://" ORBEL_WEB_HOST);
}

QString WebPages::supportPage(const QString& path)
{
    return QStringLiteral("https://" ORBEL_SUPPORT_HOST) + path;
}

QString WebPages::computerRegistrationLimitsPage()
{
    return supportPage(QStringLiteral("/support/player-help/vod-reg-limits-pc/"));
}

void WebPages::open(const QString& address)
{
    // Tolerant parsing corrects small slips, such as a bare space.
    QDesktopServices::openUrl(QUrl(address, QUrl::TolerantMode));
}

void WebPages::openInPlayerLanguage(const QString& address)
{
    open(OSUtilities::appendLanguageCodeToURL(address));
}

} // namespace OrbelPlayerX
