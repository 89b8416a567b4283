/*
 * Decides who is logged in and whether this computer's registration may change, on top of a store
 * that keeps the accounts and the history. Before an operation judges accounts or registrations it
 * has the store read its file again, and a failed read ends it with a server error. Registering
 * needs a login first; refusal() then applies the limits to the accounts that usedAccounts()
 * gathers from the history. Only when it has no objection is the store asked to write the change.
 */
#include "AccountService.h"

#include <QLocale>
#include <QStringList>

#include <algorithm>

namespace OrbelPlayerX {

namespace {

using Services = TrovaServicesInterface;

// Calendar months, not a number of days.
const int WindowMonths = 12;

bool sameEmail(const QString& left, const QString& right)
{
    return left.compare(right, Qt::CaseInsensitive) == 0;
}

// For QString::arg with several arguments, which fills them in one pass: chained calls would also fill
// place markers that an e-mail address brought into the text.
QString number(int value)
{
    return QString::number(value);
}

} // namespace

// The store is kept by reference and must outlive the service. The clock supplies both the dates
// written to the history and the day on which the limits are judged.
AccountService::AccountService(AccountStore& store, Clock clock)
    : m_store(store)
    , m_clock(std::move(clock))
{}

AccountService::Outcome AccountService::login(const QString& email, const QString& password)
{
    // Cleared before any check, so a failed login also ends the session before it.
    m_loggedIn.clear();
    if (email.isEmpty() || password.isEmpty()) {
        return Outcome::failure(Services::InvalidValues,
                                QStringLiteral("Enter an e-mail address and a password."));
    }
    Outcome outcome;
    if (!storeUsable(&outcome)) {
        return outcome;
    }
    const std::optional<AccountStore::AccountInfo> account = m_store.account(email);
    if (!account) {
        return Outcome::failure(Services::UnknownAccount,
                                QStringLiteral("There is no account for %1.").arg(email));
    }
    if (!m_store.checkPassword(email, password)) {
        return Outcome::failure(Services::WrongPassword,
                                QStringLiteral("The password for %1 is wrong.").arg(account->email));
    }
    // Keeps the store's spelling of the address, whatever letter case was typed.
    m_loggedIn = account->email;
    return Outcome::success();
}

void AccountService::logout()
{
    m_loggedIn.clear();
}

AccountService::Outcome AccountService::registerDesktop(bool forceFlip)
{
    Outcome outcome;
    if (!storeUsable(&outcome)) {
        return outcome;
    }
    // The file may have changed since the login; a session whose account is gone from it counts as
    // not logged in.
    const std::optional<AccountStore::AccountInfo> target =
        m_loggedIn.isEmpty() ? std::nullopt : m_store.account(m_loggedIn);
    if (!target) {
        return Outcome::failure(Services::NotLoggedIn,
                                QStringLiteral("Log in before registering this computer."));
    }
    // Registering again to the same account succeeds without a new history entry and without the
    // limits being applied.
    if (sameEmail(m_store.registeredEmail(), target->email)) {
        return Outcome::success();
    }
    outcome = refusal(*target, forceFlip);
    QString problem;
    if (outcome.succeeded && !m_store.registerComputer(target->email, m_clock(), &problem)) {
        return Outcome::failure(Services::ServerError, problem);
    }
    return outcome;
}

// The flip limit comes first: asking to confirm a move that is then refused would waste the user's time.
AccountService::Outcome AccountService::refusal(const AccountStore::AccountInfo& target, bool forceFlip) const
{
    const QVector<UsedAccount> used = usedAccounts();
    QVector<UsedAccount> others;
    // The target is left out, so going back to an account used within the window takes no extra
    // place: with A, B and C used, a move to B gives two others plus the target, three in all,
    // which is allowed. A move to D gives four and is refused.
    std::copy_if(used.begin(), used.end(), std::back_inserter(others),
                 [&](const UsedAccount& account) { return !sameEmail(account.email, target.email); });
    const int usedAfter = others.size() + 1;
    if (usedAfter > AccountsPerYear) {
        QString text = QStringLiteral("%1 It has used %2 of %3 accounts allowed in 12 months (0 left).")
                           .arg(belongingText(others), number(used.size()), number(AccountsPerYear));
        const QDate next = nextChangeDate(used);
        if (next.isValid()) {
            text += QStringLiteral(" The next change is possible on %1.").arg(dateText(next));
        }
        return Outcome::failure(Services::FlipLimitReached, text);
    }
    // registerDesktop() has already dealt with a computer registered to the target, so this one is
    // not in the count and needs a free place: 4 of 5 passes, 5 of 5 does not.
    if (target.registeredPlayers >= target.maxPlayers) {
        return Outcome::failure(
            Services::DeviceLimitReached,
            QStringLiteral("%1 has %2 of %3 players registered.")
                .arg(target.email, number(target.registeredPlayers), number(target.maxPlayers)));
    }
    // The flag skips only this question, not the two limits above. With one other account used,
    // the text says 2 of 3 accounts, 1 left.
    if (!others.isEmpty() && !forceFlip) {
        return Outcome::failure(
            Services::FlipConfirmationNeeded,
            QStringLiteral("%1 This change uses %2 of %3 accounts allowed in 12 months (%4 left).")
                .arg(belongingText(others), number(usedAfter), number(AccountsPerYear),
                     number(AccountsPerYear - usedAfter)));
    }
    return Outcome::success();
}

AccountService::Outcome AccountService::deregisterDesktop()
{
    Outcome outcome;
    if (!storeUsable(&outcome)) {
        return outcome;
    }
    const QString registered = m_store.registeredEmail();
    if (registered.isEmpty()) {
        return Outcome::failure(Services::NotRegistered, QStringLiteral("This computer is not registered."));
    }
    if (!m_loggedIn.isEmpty() && !sameEmail(m_loggedIn, registered)) {
        return Outcome::failure(
            Services::WrongPassword,
            QStringLiteral("This computer is registered to %1, not to %2.").arg(registered, m_loggedIn));
    }
    QString problem;
    if (!m_store.deregisterComputer(m_clock(), &problem)) {
        return Outcome::failure(Services::ServerError, problem);
    }
    return Outcome::success();
}

AccountService::Outcome AccountService::deviceStatus(DeviceStatus* status)
{
    Outcome outcome;
    if (!storeUsable(&outcome)) {
        return outcome;
    }
    const QString registered = m_store.registeredEmail();
    status->registered = !registered.isEmpty();
    status->email = status->registered ? registered : m_loggedIn;
    // storeUsable() writes to the outcome only on failure, so this is still the default, a
    // success.
    return outcome;
}

QString AccountService::registeredEmail()
{
    // The result can be ignored: after a failed read the store holds no registrations, which gives
    // the empty answer.
    m_store.refresh();
    return m_store.registeredEmail();
}

QString AccountService::summary()
{
    QString problem;
    if (!m_store.refresh(&problem)) {
        return problem;
    }
    const QString registered = m_store.registeredEmail();
    QStringList parts;
    // An address here means that the last registration is the current one, so last() exists and
    // gives its start.
    parts << (registered.isEmpty()
                  ? QStringLiteral("Not registered")
                  : QStringLiteral("Registered to %1 since %2")
                        .arg(registered,
                             dateText(m_store.registrations().last().registeredAt.toUTC().date())));
    // Chained calls are fine here, since both values are plain numbers.
    parts << QStringLiteral("%1 of %2 accounts used in 12 months")
                 .arg(usedAccounts().size())
                 .arg(AccountsPerYear);
    parts << (m_loggedIn.isEmpty() ? QStringLiteral("not logged in")
                                   : QStringLiteral("logged in as %1").arg(m_loggedIn));
    return parts.join(QStringLiteral("; "));
}

bool AccountService::storeUsable(Outcome* outcome)
{
    QString problem;
    if (m_store.refresh(&problem)) {
        return true;
    }
    *outcome = Outcome::failure(Services::ServerError, problem);
    return false;
}

// Registrations are kept oldest first, so a later one of the same account always ends later.
QVector<AccountService::UsedAccount> AccountService::usedAccounts() const
{
    // Days are compared in UTC, so the local time zone does not shift the window.
    const QDate today = m_clock().toUTC().date();
    QVector<UsedAccount> used;
    for (const AccountStore::Registration& registration : m_store.registrations()) {
        const QDate until = registration.isCurrent() ? QDate() : registration.deregisteredAt.toUTC().date();
        // A registration that ended on 10 March still counts on 9 March of the next year and no
        // longer on the 10th. The current one has no end and is never skipped.
        if (until.isValid() && until.addMonths(WindowMonths) <= today) {
            continue;
        }
        const auto known = std::find_if(used.begin(), used.end(), [&](const UsedAccount& account) {
            // An exact comparison is enough, because the store gives each registration the
            // spelling of its account.
            return account.email == registration.email;
        });
        if (known == used.end()) {
            used.append({registration.email, until});
        } else {
            known->until = until;
        }
    }
    return used;
}

QString AccountService::belongingText(const QVector<UsedAccount>& others)
{
    // A missing end ranks above every date, so the account the computer is registered to now wins
    // over earlier ones. The list must not be empty, as the result is dereferenced; both callers
    // make sure of that.
    const auto latest =
        std::max_element(others.begin(), others.end(), [](const UsedAccount& left, const UsedAccount& right) {
            return left.until.isValid() && (right.until.isNull() || left.until < right.until);
        });
    if (latest->until.isNull()) {
        return QStringLiteral("This computer is registered to %1.").arg(latest->email);
    }
    return QStringLiteral("This computer was registered to %1 until %2.")
        .arg(latest->email, dateText(latest->until));
}

// The day on which enough of the used accounts have left the window for one more to fit.
QDate AccountService::nextChangeDate(const QVector<UsedAccount>& used)
{
    QVector<QDate> leaves;
    for (const UsedAccount& account : used) {
        if (account.until.isValid()) {
            leaves.append(account.until.addMonths(WindowMonths));
        }
    }
    std::sort(leaves.begin(), leaves.end());
    // With three accounts used the index is 0, so the first to leave frees a place; with four it
    // is 1, as two must leave. An account still registered has no leaving date and is not in the
    // list. An index outside it gives a null date, and the caller then leaves out the sentence.
    const int index = used.size() - AccountsPerYear;
    return index >= 0 && index < leaves.size() ? leaves.at(index) : QDate();
}

QString AccountService::dateText(const QDate& date)
{
    // The C locale gives English month names to match the English texts, whatever the user's
    // locale.
    return QLocale::c().toString(date, QStringLiteral("d MMMM yyyy"));
}

} // namespace OrbelPlayerX
