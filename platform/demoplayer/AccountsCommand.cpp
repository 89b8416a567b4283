/*
 * Runs the two account commands against an account file opened anew for each call. Both open the
 * store first and stop at the first problem, which goes to standard error with exit code 1;
 * results go to standard output with code 0.
 */
#include "AccountsCommand.h"

#include "AccountStore.h"
#include "PasswordPrompt.h"

#include <QTextStream>

namespace DemoPlayer {
namespace {

using OrbelPlayerX::AccountStore;

int failure(const QString& problem)
{
    QTextStream(stderr) << "demo-player: " << problem << '\n';
    return 1;
}

} // namespace

int AccountsCommand::add(const QString& accountFile, const QString& email, int maxPlayers, int otherPlayers)
{
    AccountStore store;
    QString problem;
    if (!store.open(accountFile, &problem)) {
        return failure(problem);
    }
    // Asked for after the store has opened, so nobody types a password for a file that cannot be
    // used.
    std::optional<QString> password = PasswordPrompt::read(&problem);
    if (!password) {
        return failure(problem);
    }
    const bool added = store.addAccount(email, *password, maxPlayers, otherPlayers, &problem);
    // Overwritten before `added` is examined, so the failure path passes through here too.
    password->fill(QChar(0));
    if (!added) {
        return failure(problem);
    }
    QTextStream(stdout) << "added " << email << " to " << store.path() << '\n';
    return 0;
}

int AccountsCommand::list(const QString& accountFile)
{
    AccountStore store;
    QString problem;
    if (!store.open(accountFile, &problem)) {
        return failure(problem);
    }
    QTextStream out(stdout);
    const QVector<AccountStore::AccountInfo> accounts = store.accounts();
    if (accounts.isEmpty()) {
        out << "no accounts in " << store.path() << '\n';
        return 0;
    }
    const QString registered = store.registeredEmail();
    for (const AccountStore::AccountInfo& account : accounts) {
        out << account.email << "  players " << account.registeredPlayers << " of " << account.maxPlayers;
        // Case is ignored: "Ann@x" is marked when the registered e-mail is "ann@x".
        if (account.email.compare(registered, Qt::CaseInsensitive) == 0) {
            out << "  (this computer is registered to it)";
        }
        out << '\n';
    }
    return 0;
}

} // namespace DemoPlayer
