/*
 * Turns the command line into a DemoOptions value, or into one error text. One describe function
 * declares the options for both parsing and help, so the two cannot disagree. parse copies the
 * plain switches and texts first, then checks the numbers, and last lets readMode derive the mode
 * from --tour or the positional words. The helpers write their reason to `error` without testing
 * the pointer, so callers must pass a valid one.
 */
#include "DemoOptions.h"

#include <QCommandLineParser>

namespace DemoPlayer {
namespace {

const QString Usage = QStringLiteral(
    "\nCommands:\n"
    "  (none)                 open the player window\n"
    "  --tour [PICTURE_DIR]   walk every account flow on the offscreen platform with a fresh account file,\n"
    "                         print a transcript and save a picture of every dialog into PICTURE_DIR\n"
    "  accounts add EMAIL     add an account to the account file; the password is read from the terminal\n"
    "                         without echo, or from standard input when it is not a terminal\n"
    "  accounts list          list the accounts of the account file\n");

// An absent option succeeds and leaves `*value` alone, which is how the defaults in DemoOptions
// survive. Text that is no integer, or does not fit an int, clears `ok`. With minimum 1,
// "--max-players 0" converts properly but fails the range test, and `*value` keeps its 5.
bool readNumber(const QCommandLineParser& parser, const QString& name, int minimum, int* value,
                QString* error)
{
    if (!parser.isSet(name)) {
        return true;
    }
    bool ok = false;
    const int number = parser.value(name).toInt(&ok);
    if (!ok || number < minimum) {
        *error = QStringLiteral("--%1 needs a whole number of at least %2, not \"%3\"")
                     .arg(name)
                     .arg(minimum)
                     .arg(parser.value(name));
        return false;
    }
    *value = number;
    return true;
}

// `words` still begins with "accounts", so a complete "add" has 3 words and "list" has 2.
// QStringList::value gives an empty string for a missing word, so a bare "accounts" reaches the
// error instead of reading past the end.
bool readAccountsCommand(const QStringList& words, DemoOptions* options, QString* error)
{
    if (words.value(1) == QLatin1String("add") && words.size() == 3) {
        options->mode = DemoOptions::Mode::AddAccount;
        options->email = words.at(2);
        return true;
    }
    if (words.value(1) == QLatin1String("list") && words.size() == 2) {
        options->mode = DemoOptions::Mode::ListAccounts;
        return true;
    }
    *error = QStringLiteral("use \"accounts add EMAIL\" or \"accounts list\"");
    return false;
}

// --tour is tested before the words are read as a command, so "--tour accounts" names a picture
// folder called "accounts", while "--tour accounts list" fails for having two words. Without
// --tour and without words, the mode keeps its default, Window.
bool readMode(const QCommandLineParser& parser, DemoOptions* options, QString* error)
{
    const QStringList words = parser.positionalArguments();
    if (parser.isSet(QStringLiteral("tour"))) {
        options->mode = DemoOptions::Mode::Tour;
        // Empty when no folder is given, which means a tour without pictures.
        options->pictureFolder = words.value(0);
        if (words.size() > 1) {
            *error = QStringLiteral("--tour takes one picture folder at most");
            return false;
        }
        return true;
    }
    if (words.isEmpty()) {
        return true;
    }
    if (words.first() == QLatin1String("accounts")) {
        return readAccountsCommand(words, options, error);
    }
    *error = QStringLiteral("unknown command \"%1\"").arg(words.first());
    return false;
}

// The "accounts" option, which takes a file, is distinct from the positional word "accounts",
// which starts a command; both may appear in one command line. Help is declared as an ordinary
// option, so parse decides what to do about it.
void describe(QCommandLineParser& parser)
{
    parser.setApplicationDescription(
        QStringLiteral("A stand-in player that hosts the account view plug-in."));
    parser.addOptions({
        {{QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("Show this help.")},
        {QStringLiteral("accounts"), QStringLiteral("The account file (default: the user's data folder)."),
         QStringLiteral("FILE")},
        {QStringLiteral("delay"),
         QStringLiteral("How long the account services take to answer (default 300)."), QStringLiteral("MS")},
        {QStringLiteral("offline"), QStringLiteral("Start with the network down: every request fails.")},
        {QStringLiteral("refuse-deregistration"),
         QStringLiteral("The services refuse every deregistration, as when they keep the computer's "
                        "registration for another account.")},
        {QStringLiteral("tour"), QStringLiteral("Walk every flow and exit; see Commands.")},
        {QStringLiteral("language"),
         QStringLiteral("Show the plug-in's dialogs in LANGUAGE: pseudo for the pseudo-translation, or a "
                        "compiled catalogue (.qm)."),
         QStringLiteral("LANGUAGE")},
        {QStringLiteral("palette"),
         QStringLiteral("Show the application with PALETTE: light, dark, black-on-white or white-on-black."),
         QStringLiteral("PALETTE")},
        {QStringLiteral("right-to-left"), QStringLiteral("Lay the application out from right to left.")},
        {QStringLiteral("max-players"),
         QStringLiteral("accounts add: players the account allows (default 5)."), QStringLiteral("N")},
        {QStringLiteral("other-players"),
         QStringLiteral("accounts add: players already registered elsewhere (default 0)."),
         QStringLiteral("N")},
    });
    parser.addPositionalArgument(QStringLiteral("command"), QStringLiteral("See Commands."),
                                 QStringLiteral("[command]"));
}

} // namespace

QString DemoOptions::helpText()
{
    QCommandLineParser parser;
    describe(parser);
    return parser.helpText() + Usage;
}

std::optional<DemoOptions> DemoOptions::parse(const QStringList& arguments, QString* error)
{
    QCommandLineParser parser;
    describe(parser);
    // QCommandLineParser::parse reports a bad command line by its result, where process would
    // print the error and end the program.
    if (!parser.parse(arguments)) {
        *error = parser.errorText();
        return std::nullopt;
    }
    DemoOptions options;
    // Help wins over the checks below: "--help --delay x" still yields Mode::Help. An unknown
    // option has already failed above.
    if (parser.isSet(QStringLiteral("help"))) {
        options.mode = Mode::Help;
        return options;
    }
    options.accountFile = parser.value(QStringLiteral("accounts"));
    options.offline = parser.isSet(QStringLiteral("offline"));
    options.refuseDeregistration = parser.isSet(QStringLiteral("refuse-deregistration"));
    options.language = parser.value(QStringLiteral("language"));
    options.palette = parser.value(QStringLiteral("palette"));
    options.rightToLeft = parser.isSet(QStringLiteral("right-to-left"));
    // The && chain stops at the first failure, so `error` holds the reason for that one alone. The
    // numbers are checked whatever the mode, so a bad --max-players also stops a tour.
    const bool valid = readNumber(parser, QStringLiteral("delay"), 0, &options.answerDelayMs, error) &&
                       readNumber(parser, QStringLiteral("max-players"), 1, &options.maxPlayers, error) &&
                       readNumber(parser, QStringLiteral("other-players"), 0, &options.otherPlayers, error) &&
                       readMode(parser, &options, error);
    if (!valid) {
        return std::nullopt;
    }
    return options;
}

} // namespace DemoPlayer
