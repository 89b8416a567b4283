#pragma once

#include <QDateTime>
#include <QString>
#include <QVector>

#include <functional>
#include <optional>

class QJsonObject;

namespace OrbelPlayerX {

// The account file of the stand-in account services: the accounts with their password hashes and player
// limits, and the history of this computer's registrations. Every change re-reads the file, applies itself
// and replaces the file atomically, so two stores on one file (a host's command line and the services
// plug-in) never undo each other's changes. Passwords are kept only as salted slow hashes.
// Not thread-safe: one thread at a time.
class AccountStore
{
public:
    struct AccountInfo
    {
        QString email;
        int maxPlayers = 0;
        // Players registered on the account elsewhere, not counting this computer.
        int otherPlayers = 0;
        // Every registered player, this computer included when it is registered to the account.
        int registeredPlayers = 0;
    };

    struct Registration
    {
        QString email;
        QDateTime registeredAt;
        // Null while this computer is still registered.
        QDateTime deregisteredAt;

        bool isCurrent() const { return deregisteredAt.isNull(); }
    };

    // `accounts.json` in the user's data folder of the running application.
    static QString defaultPath();

    // Reads the file at `path`, creating an empty one (and its folder) when it is missing. A file that
    // cannot be read or is corrupt is left as it is: the store is then unusable until a later open or
    // refresh succeeds, and every change fails.
    bool open(const QString& path, QString* error = nullptr);
    // Reads the file again, to see what another store wrote since.
    bool refresh(QString* error = nullptr);
    bool isOpen() const { return m_open; }
    QString path() const { return m_path; }
    // Why the store is unusable; empty while it is open.
    QString openError() const { return m_openError; }

    // `otherPlayers` may reach `maxPlayers`, which makes the account's player limit reachable at once.
    bool addAccount(const QString& email, const QString& password, int maxPlayers, int otherPlayers,
                    QString* error = nullptr);
    QVector<AccountInfo> accounts() const;
    // E-mail addresses are compared without regard to case.
    std::optional<AccountInfo> account(const QString& email) const;
    bool checkPassword(const QString& email, const QString& password) const;

    // Oldest first; only the last one can be current.
    QVector<Registration> registrations() const { return m_contents.registrations; }
    // The account this computer is registered to; empty when none.
    QString registeredEmail() const;
    // Ends the current registration, if any, at `at` and registers this computer to `email` from `at`.
    // Neither change may be dated before the last change of the history.
    bool registerComputer(const QString& email, const QDateTime& at, QString* error = nullptr);
    bool deregisterComputer(const QDateTime& at, QString* error = nullptr);

private:
    struct StoredAccount
    {
        QString email;
        QByteArray passwordHash;
        int maxPlayers = 0;
        int otherPlayers = 0;
    };

    struct Contents
    {
        QVector<StoredAccount> accounts;
        QVector<Registration> registrations;
    };

    using Change = std::function<bool(Contents& contents, QString* problem)>;

    bool readOrCreate(Contents* contents, QString* problem) const;
    static bool reject(const QString& problem, QString* error);
    bool change(const Change& apply, QString* error);
    bool write(const Contents& contents, QString* error) const;

    static bool parse(const QByteArray& bytes, Contents* contents, QString* problem);
    static bool parseAccount(const QJsonObject& object, Contents* contents, QString* problem);
    static bool parseRegistration(const QJsonObject& object, Contents* contents, QString* problem);
    static QByteArray serialize(const Contents& contents);

    static int indexOf(const QVector<StoredAccount>& accounts, const QString& email);
    static bool followsHistory(const Contents& contents, const QDateTime& at, QString* problem);
    static QDateTime lastChangeIn(const Contents& contents);
    static QString currentEmailIn(const Contents& contents);
    AccountInfo infoOf(const StoredAccount& account) const;

    QString m_path;
    bool m_open = false;
    QString m_openError;
    Contents m_contents;
};

} // namespace OrbelPlayerX
