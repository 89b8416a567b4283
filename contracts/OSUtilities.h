#pragma once

#include "KeshLibraryApi.h"

#include <QString>

namespace OrbelPlayerX {

// Operating-system and configuration helpers of the player's utility library.
class KESH_LIBRARY_API OSUtilities
{
public:
    enum PlayerConfigKeys
    {
        WebDeviceManagerUrl = 1,
        CreateAccountUrl = 2,
        ForgotPasswordUrl = 3
    };

    enum Platform
    {
        OtherPlatform = 0,
        Mac = 1,
        Windows = 2
    };

    // Adds the player's language code to `url`; the result stays a valid prefix for a further path.
    static QString appendLanguageCodeToURL(QString url);
    static QString getPlayerConfigValue(PlayerConfigKeys key);
    static Platform getPlatform();
};

} // namespace OrbelPlayerX
