#pragma once

#include <QString>

namespace DemoPlayer {

// "accounts add" and "accounts list": fill and read the account file that the account services use.
class AccountsCommand
{
public:
    // Reads the password without echo (see PasswordPrompt); returns the process's exit code.
    static int add(const QString& accountFile, const QString& email, int maxPlayers, int otherPlayers);
    // E-mail, players and whether this computer is registered to it; never a password hash.
    static int list(const QString& accountFile);
};

} // namespace DemoPlayer
