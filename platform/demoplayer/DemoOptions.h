#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace DemoPlayer {

// What the command line asks the demo player to do.
class DemoOptions
{
public:
    enum class Mode
    {
        Window,
        Tour,
        AddAccount,
        ListAccounts,
        Help
    };

    // `arguments` include the program name. Returns nothing, with the reason in `error`, for a command line
    // that makes no sense.
    static std::optional<DemoOptions> parse(const QStringList& arguments, QString* error);
    // Needs the application object: the usage line names the running program.
    static QString helpText();

    Mode mode = Mode::Window;
    // Empty: the user's default account file.
    QString accountFile;
    int answerDelayMs = 300;
    bool offline = false;
    // The services refuse every deregistration, as when they keep the registration for another account.
    bool refuseDeregistration = false;
    // Empty: the tour takes no pictures.
    QString pictureFolder;
    // The language of the plug-in's dialogs: "pseudo" or a compiled catalogue; empty: English.
    QString language;
    // The palette the application is shown with, one of ModalDriver::desktopPaletteNames(); empty: the
    // style's.
    QString palette;
    // Lays the application out right to left, as a catalogue of a right-to-left language does.
    bool rightToLeft = false;
    QString email;
    int maxPlayers = 5;
    int otherPlayers = 0;
};

} // namespace DemoPlayer
