#pragma once

#include "KeshLibraryApi.h"
#include "OSUtilities.h"

#include <QString>

class QAction;

namespace OrbelPlayerX {

// Set-up side of the stand-in utility library: what a real player configures itself, a host or test sets
// here.
class KESH_LIBRARY_API PlayerSetup
{
public:
    static void setConfigValue(OSUtilities::PlayerConfigKeys key, const QString& value);
    static QString configValue(OSUtilities::PlayerConfigKeys key);

    static void setPlatform(int platform);
    static int platform();

    // Accepts language tags such as "en" or "fr-ca"; anything else is refused and the code stays as it was.
    static bool setLanguageCode(const QString& code);
    static QString languageCode();

    // The action is not owned; a deleted action reads back as null.
    static void setMenuAction(unsigned int id, QAction* action);
    static QAction* menuAction(unsigned int id);

    // Back to the defaults: placeholder addresses, the build platform, "en-us", no menu actions.
    static void reset();
};

} // namespace OrbelPlayerX
