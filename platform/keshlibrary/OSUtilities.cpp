#include "OSUtilities.h"

#include "PlayerSetup.h"

#include <QUrl>

namespace OrbelPlayerX {

// The language code becomes the first path segment ("https://host/en-us/rest"). A bare site root keeps no
// trailing slash, so that a caller can append a path that starts with "/".
QString OSUtilities::appendLanguageCodeToURL(QString url)
{
    QUrl address(url);
    if (!address.isValid() || address.isRelative()) {
        return url;
    }
    const QString language = PlayerSetup::languageCode();
    const QString path = address.path();
    const QString rest = path == QLatin1String("/") ? QString() : path;
    address.setPath(language.isEmpty() ? rest : QLatin1Char('/') + language + rest);
    return address.toString();
}

QString OSUtilities::getPlayerConfigValue(PlayerConfigKeys key)
{
    return PlayerSetup::configValue(key);
}

OSUtilities::Platform OSUtilities::getPlatform()
{
    return static_cast<Platform>(PlayerSetup::platform());
}

} // namespace OrbelPlayerX
