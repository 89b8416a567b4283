// demo-player: a stand-in for the player that hosts the account view plug-in and the stand-in account
// services. See DemoOptions for its commands.

#include "AccountStore.h"
#include "AccountsCommand.h"
#include "ActivityLog.h"
#include "DemoOptions.h"
#include "DemoPluginContext.h"
#include "DesktopPalette.h"
#include "DialogFont.h"
#include "PageCatcher.h"
#include "PlayerHost.h"
#include "PlayerWindow.h"
#include "PluginTranslation.h"
#include "Tour.h"

#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QTextStream>

using namespace DemoPlayer;

namespace {

// The plug-in libraries and their manifests are built next to the program's own folder.
QString pluginFolder()
{
    // A program in /opt/demo/bin gets /opt/demo/plugins. The application object must exist by now,
    // because applicationDirPath() depends on it.
    return QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../plugins"));
}

QString accountFileOf(const DemoOptions& options)
{
    return options.accountFile.isEmpty() ? OrbelPlayerX::AccountStore::defaultPath() : options.accountFile;
}

// No language asked for counts as success. A failed installation is printed here, and the false
// result makes the caller give up.
bool useTheLanguageOf(const DemoOptions& options)
{
    if (options.language.isEmpty()) {
        return true;
    }
    const QString failure = KeshTranslations::installPluginTranslation(options.language);
    if (!failure.isEmpty()) {
        QTextStream(stderr) << "demo-player: " << failure << Qt::endl;
    }
    return failure.isEmpty();
}

// The language, palette and direction of the desktop that the options ask for.
bool useTheDesktopOf(const DemoOptions& options)
{
    // An empty name skips the call and leaves the palette alone.
    if (!options.palette.isEmpty() && !ModalDriver::useDesktopPalette(options.palette)) {
        QTextStream(stderr) << "demo-player: no palette \"" << options.palette << "\"; there are "
                            << ModalDriver::desktopPaletteNames().join(QStringLiteral(", ")) << Qt::endl;
        return false;
    }
    if (options.rightToLeft) {
        QGuiApplication::setLayoutDirection(Qt::RightToLeft);
    }
    return useTheLanguageOf(options);
}

// The handler that the filter below replaced. A message handler is a plain function and cannot
// capture it, hence the global.
QtMessageHandler standardMessageHandler = nullptr;

// The offscreen platform warns each time a dialog fixes its size; in a transcript that is only noise.
void dropOffscreenSizeHintWarnings(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (!message.contains(QLatin1String("does not support propagateSizeHints()"))) {
        standardMessageHandler(type, context, message);
    }
}

// These commands show no windows, so a QCoreApplication is enough and they also work without a
// display.
int runAccountsCommand(int argc, char* argv[], const DemoOptions& options)
{
    QCoreApplication application(argc, argv);
    if (options.mode == DemoOptions::Mode::AddAccount) {
        return AccountsCommand::add(accountFileOf(options), options.email, options.maxPlayers,
                                    options.otherPlayers);
    }
    return AccountsCommand::list(accountFileOf(options));
}

int runTour(int argc, char* argv[], const DemoOptions& options)
{
    // Must be set before the QApplication is constructed, since that is when Qt picks its platform
    // plug-in.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    standardMessageHandler = qInstallMessageHandler(dropOffscreenSizeHintWarnings);
    QApplication application(argc, argv);
    // The player shows its dialogs in its own font, not in the desktop's.
    ModalDriver::useDialogFont();
    if (!useTheDesktopOf(options)) {
        return 1;
    }
    // The temporary tour lives until run() has returned and is destroyed before `application`, as
    // its widgets require.
    return Tour(pluginFolder(), options.pictureFolder, options.answerDelayMs).run();
}

int runWindow(int argc, char* argv[], const DemoOptions& options)
{
    QApplication application(argc, argv);
    // The player shows its dialogs in its own font, not in the desktop's.
    ModalDriver::useDialogFont();
    if (!useTheDesktopOf(options)) {
        return 1;
    }
    // The order matters: the host refers to the log and the context, and the window to the host.
    // They are destroyed in reverse, all before `application`.
    ActivityLog log;
    DemoPluginContext context(pluginFolder());
    PlayerHost host(context, log);
    PageCatcher pages(log);
    PlayerWindow window(host, log);

    HostSettings settings;
    settings.accountFile = accountFileOf(options);
    settings.answerDelayMs = options.answerDelayMs;
    // The option names the exception and the setting the normal state, hence the negation.
    settings.networkAvailable = !options.offline;
    settings.deregistrationRefused = options.refuseDeregistration;
    QString error;
    // The host is given the window's menu items, so the window has to be built first, but it is
    // shown only once the start has succeeded.
    if (!host.start(settings, window.menu(), &error)) {
        QTextStream(stderr) << "demo-player: " << error << Qt::endl;
        // Someone who started the program from the desktop may not see stderr, so the reason is
        // also shown in a box.
        QMessageBox::critical(nullptr, window.windowTitle(), error);
        return 1;
    }
    window.show();
    const int code = application.exec();
    // Runs after the event loop has ended but while the window, the log and the context still
    // exist.
    host.shutDown();
    return code;
}

} // namespace

int main(int argc, char* argv[])
{
    // Set before anything else because Qt derives its standard data and settings locations from
    // these names.
    QCoreApplication::setOrganizationName(QStringLiteral("Orbel"));
    QCoreApplication::setApplicationName(QStringLiteral("demo-player"));

    // The arguments are parsed without an application object, because the mode they select decides
    // which kind is created.
    QStringList arguments;
    for (int index = 0; index < argc; ++index) {
        arguments.append(QString::fromLocal8Bit(argv[index]));
    }
    QString error;
    const std::optional<DemoOptions> options = DemoOptions::parse(arguments, &error);
    // Wrong usage exits with 2, while a desktop setting that cannot be applied exits with 1.
    if (!options) {
        QTextStream(stderr) << "demo-player: " << error << "\n(see demo-player --help)" << Qt::endl;
        return 2;
    }
    switch (options->mode) {
    case DemoOptions::Mode::Help: {
        QCoreApplication application(argc, argv);
        QTextStream(stdout) << DemoOptions::helpText();
        return 0;
    }
    case DemoOptions::Mode::AddAccount:
    case DemoOptions::Mode::ListAccounts:
        return runAccountsCommand(argc, argv, *options);
    case DemoOptions::Mode::Tour:
        return runTour(argc, argv, *options);
    // Leaves the switch for the runWindow() call below it.
    case DemoOptions::Mode::Window:
        break;
    }
    return runWindow(argc, argv, *options);
}
