/*
 * Keeps the player's settings in one record for the whole process, which the static setters write
 * and the getters read. The record is filled with its defaults when it is first used. reset() runs
 * the same filling function, so a reset record equals a fresh one.
 */
#include "PlayerSetup.h"

#include <QAction>
#include <QHash>
#include <QPointer>
#include <QRegularExpression>

namespace OrbelPlayerX {
namespace {

int buildPlatform()
{
#if defined(Q_OS_MACOS)
    return OSUtilities::Mac;
#elif defined(Q_OS_WIN)
    return OSUtilities::Windows;
#else
    return OSUtilities::OtherPlatform;
#endif
}

struct Settings
{
    QHash<int, QString> configValues;
    int platform = buildPlatform();
    QString languageCode;
    // The pointers turn null by themselves when an action is deleted, so a lookup cannot return a
    // dangling one; the entry itself stays.
    QHash<unsigned int, QPointer<QAction>> menuActions;

    Settings() { restoreDefaults(); }

    void restoreDefaults()
    {
        configValues = {
            {OSUtilities::WebDeviceManagerUrl, QStringLiteral("https://account.orbel.example/devices/")},
            {OSUtilities::CreateAccountUrl, QStringLiteral("https://account.orbel.example/create/")},
            {OSUtilities::ForgotPasswordUrl,
             QStringLiteral("https://account.orbel.example/forgot-password/")},
        };
        platform = buildPlatform();
        languageCode = QStringLiteral("en-us");
        menuActions.clear();
    }
};

Settings& settings()
{
    static Settings processWide;
    return processWide;
}

} // namespace

void PlayerSetup::setConfigValue(OSUtilities::PlayerConfigKeys key, const QString& value)
{
    settings().configValues.insert(key, value);
}

QString PlayerSetup::configValue(OSUtilities::PlayerConfigKeys key)
{
    // A key without a value yields an empty string.
    return settings().configValues.value(key);
}

void PlayerSetup::setPlatform(int platform)
{
    settings().platform = platform;
}

int PlayerSetup::platform()
{
    return settings().platform;
}

bool PlayerSetup::setLanguageCode(const QString& code)
{
    // Two or three lower-case letters, then optionally a hyphen and two to four more: "en" and
    // "fr-ca" match, "EN" and "en_us" do not. An empty code skips the pattern and is stored.
    static const QRegularExpression languageTag(QStringLiteral("^[a-z]{2,3}(-[a-z]{2,4})?$"));
    if (!code.isEmpty() && !languageTag.match(code).hasMatch()) {
        return false;
    }
    settings().languageCode = code;
    return true;
}

QString PlayerSetup::languageCode()
{
    return settings().languageCode;
}

void PlayerSetup::setMenuAction(unsigned int id, QAction* action)
{
    settings().menuActions.insert(id, action);
}

QAction* PlayerSetup::menuAction(unsigned int id)
{
    // An id that was never set reads as null too.
    return settings().menuActions.value(id);
}

void PlayerSetup::reset()
{
    settings().restoreDefaults();
}

} // namespace OrbelPlayerX
