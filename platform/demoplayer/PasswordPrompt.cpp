/*
 * Reads one password from standard input and returns it as a QString, or returns nothing and sets
 * an error text. On a terminal, two prompts run with echo switched off by a scoped guard, and both
 * entries must match; other input is read once without a prompt. Both paths use the same line
 * reader and refuse an empty password. Prompts go to stderr, which keeps stdout free for other
 * output.
 */
#include "PasswordPrompt.h"

#include <csignal>
#include <cstdio>
#include <iostream>
#include <string>

#include <termios.h>
#include <unistd.h>

namespace DemoPlayer {
namespace {

// At file scope because a signal handler receives nothing but the signal number; hence only one
// EchoOff may exist at a time.
termios savedTerminal;

// An interrupted prompt must not leave the terminal without echo.
extern "C" void restoreTerminalAndStop(int signalNumber)
{
    tcsetattr(STDIN_FILENO, TCSAFLUSH, &savedTerminal);
    std::signal(signalNumber, SIG_DFL);
    std::raise(signalNumber);
}

class EchoOff
{
public:
    EchoOff()
    {
        tcgetattr(STDIN_FILENO, &savedTerminal);
        termios silent = savedTerminal;
        silent.c_lflag &= ~static_cast<tcflag_t>(ECHO);
        // The handlers go in after the terminal state is saved and before echo goes off, so an
        // interrupt in between finds a state to restore.
        previousInterrupt = std::signal(SIGINT, restoreTerminalAndStop);
        previousTerminate = std::signal(SIGTERM, restoreTerminalAndStop);
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &silent);
    }

    ~EchoOff()
    {
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &savedTerminal);
        std::signal(SIGINT, previousInterrupt);
        std::signal(SIGTERM, previousTerminate);
    }

    EchoOff(const EchoOff&) = delete;
    EchoOff& operator=(const EchoOff&) = delete;

private:
    void (*previousInterrupt)(int) = SIG_DFL;
    void (*previousTerminate)(int) = SIG_DFL;
};

void wipe(std::string& secret)
{
    // clear() alone would only reset the length and leave the characters in the buffer.
    secret.assign(secret.size(), '\0');
    secret.clear();
}

void wipe(QString& secret)
{
    secret.fill(QChar(0));
    secret.clear();
}

} // namespace

std::optional<QString> PasswordPrompt::read(QString* error)
{
    if (isatty(STDIN_FILENO)) {
        return readFromTerminal(error);
    }
    std::optional<QString> password = readLine();
    if (!password || password->isEmpty()) {
        *error = QStringLiteral("no password on standard input");
        return std::nullopt;
    }
    return password;
}

std::optional<QString> PasswordPrompt::readFromTerminal(QString* error)
{
    std::optional<QString> password = promptHidden("Password: ");
    if (!password || password->isEmpty()) {
        *error = QStringLiteral("no password given");
        return std::nullopt;
    }
    std::optional<QString> repeated = promptHidden("Repeat the password: ");
    const bool same = repeated && *repeated == *password;
    if (repeated) {
        wipe(*repeated);
    }
    if (!same) {
        wipe(*password);
        *error = QStringLiteral("the two passwords differ");
        return std::nullopt;
    }
    return password;
}

std::optional<QString> PasswordPrompt::promptHidden(const char* prompt)
{
    std::fputs(prompt, stderr);
    std::fflush(stderr);
    std::optional<QString> password;
    {
        // The inner block restores echo before the line break is printed; the user's own Enter was
        // not echoed.
        EchoOff echoOff;
        password = readLine();
    }
    std::fputs("\n", stderr);
    return password;
}

std::optional<QString> PasswordPrompt::readLine()
{
    std::string line;
    if (!std::getline(std::cin, line)) {
        return std::nullopt;
    }
    // Input with Windows line ends leaves a carriage return behind: "secret\r" becomes "secret".
    if (!line.empty() && line.back() == '\r') {
        line.pop_back();
    }
    QString password = QString::fromLocal8Bit(line.data(), static_cast<int>(line.size()));
    wipe(line);
    return password;
}

} // namespace DemoPlayer
