#pragma once

#include <QString>

#include <optional>

namespace DemoPlayer {

// Reads a password without ever showing it: from the terminal with echo off, asked twice so that a typing
// slip does not go unnoticed, or as one line of standard input when that is not a terminal.
class PasswordPrompt
{
public:
    static std::optional<QString> read(QString* error);

private:
    static std::optional<QString> readFromTerminal(QString* error);
    static std::optional<QString> promptHidden(const char* prompt);
    static std::optional<QString> readLine();
};

} // namespace DemoPlayer
