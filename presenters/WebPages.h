#pragma once

#include <QString>

namespace OrbelPlayerX {

// The vendor's web pages that the flows open in the desktop's browser.
class WebPages
{
public:
    // The root of the vendor's web site, ending in "/".
    static QString webRoot();
    // The vendor's home page: the web site's root without its trailing "/".
    static QString homePage();
    // A page on the vendor's support redirect host; `path` starts with "/".
    static QString supportPage(const QString& path);
    // The help page on the registration limits of a computer, linked from the flip and deregister dialogs.
    static QString computerRegistrationLimitsPage();

    // Opens `address` as it is. Whether a browser could be started is not reported.
    static void open(const QString& address);
    // Opens `address` in the player's language.
    static void openInPlayerLanguage(const QString& address);
};

} // namespace OrbelPlayerX
