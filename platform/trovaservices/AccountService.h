#pragma once

#include "AccountStore.h"
#include "TrovaServicesInterface.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVector>

#include <functional>

namespace OrbelPlayerX {

// The rules of the stand-in account services, answered at once: who may log in, and when this computer may
// be registered to an account, moved to another one or deregistered. A computer belongs to at most one
// account at a time and to at most three different accounts in any 12 months. The login session lives only
// in memory; everything else is in the store.
class AccountService
{
public:
    using Error = TrovaServicesInterface::TrovaServicesError;
    using Clock = std::function<QDateTime()>;

    static const int AccountsPerYear = 3;

    struct Outcome
    {
        bool succeeded = true;
        Error error = TrovaServicesInterface::InvalidValues;
        // Why it failed, in words for the user; never a password.
        QString text;

        static Outcome success() { return {}; }
        static Outcome failure(Error error, const QString& text) { return {false, error, text}; }
    };

    struct DeviceStatus
    {
        // The account this computer is registered to, else the one logged in, else empty.
        QString email;
        bool registered = false;
    };

    explicit AccountService(AccountStore& store, Clock clock = &QDateTime::currentDateTimeUtc);

    Outcome login(const QString& email, const QString& password);
    void logout();
    // Without `forceFlip` a computer that belongs, or belonged within 12 months, to another account is not
    // moved: the answer asks for confirmation.
    Outcome registerDesktop(bool forceFlip);
    // Logged in to the computer's account, or not logged in at all (the user cannot log in to it).
    Outcome deregisterDesktop();
    Outcome deviceStatus(DeviceStatus* status);
    // Empty when the computer is not registered or the store cannot be read.
    QString registeredEmail();
    QString loggedInEmail() const { return m_loggedIn; }
    // One line on the registration, the accounts used in 12 months and the login, for a status display.
    QString summary();

private:
    // An account that this computer was registered to at some moment of the last 12 months.
    struct UsedAccount
    {
        QString email;
        // The day its last registration ended; null while the computer is registered to it.
        QDate until;
    };

    bool storeUsable(Outcome* outcome);
    QVector<UsedAccount> usedAccounts() const;
    Outcome refusal(const AccountStore::AccountInfo& target, bool forceFlip) const;
    static QString belongingText(const QVector<UsedAccount>& others);
    static QDate nextChangeDate(const QVector<UsedAccount>& used);
    static QString dateText(const QDate& date);

    AccountStore& m_store;
    Clock m_clock;
    QString m_loggedIn;
};

} // namespace OrbelPlayerX
