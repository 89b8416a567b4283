/*
 * Keeps the accounts and this computer's registration history in a JSON file, with a copy in
 * memory from which the const readers answer. open() sets the path, and refresh() replaces the
 * copy with what the file holds, or creates an empty file where there is none. Changes go through
 * change(), which reads the file again, edits a copy, writes it and only then adopts it, so a
 * failed step leaves the file as it was. Registrations stand in time order and only the last may
 * lack an end; both the parser and the changing methods keep to this.
 */
#include "AccountStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStandardPaths>

#include <sodium.h>

#include <climits>
#include <cmath>

namespace OrbelPlayerX {

namespace {

const int FileVersion = 1;

// No blanks and none of the characters that would turn a text quoting the address into markup.
bool isPlausibleEmail(const QString& email)
{
    // Exactly one @ with at least one character on each side; the host needs no dot.
    static const QRegularExpression pattern(QStringLiteral("^[^@\\s<>&\"']+@[^@\\s<>&\"']+$"));
    return pattern.match(email).hasMatch();
}

bool sameEmail(const QString& left, const QString& right)
{
    return left.compare(right, Qt::CaseInsensitive) == 0;
}

bool isPasswordHash(const QByteArray& hash)
{
    // Looks at the prefix only. A hash damaged further on is accepted here and fails when a
    // password is checked against it.
    return hash.startsWith("$argon2id$") || hash.startsWith("$argon2i$");
}

QByteArray hashPassword(const QString& password)
{
    // Returns 1 when the library is already initialised, so only a negative value is a failure and
    // calling it each time does no harm.
    if (sodium_init() < 0) {
        return {};
    }
    const QByteArray secret = password.toUtf8();
    // The library writes a zero-terminated text that contains the salt and the cost limits, so
    // nothing else needs storing for a later check. The salt is random: the same password gives a
    // different hash each time, and hashes cannot be compared directly.
    char hash[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(hash, secret.constData(), static_cast<unsigned long long>(secret.size()),
                          crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0) {
        return {};
    }
    return QByteArray(hash);
}

bool verifyPassword(const QByteArray& hash, const QString& password)
{
    if (sodium_init() < 0) {
        return false;
    }
    const QByteArray secret = password.toUtf8();
    return crypto_pwhash_str_verify(hash.constData(), secret.constData(),
                                    static_cast<unsigned long long>(secret.size())) == 0;
}

// Reads a whole number from minimum to maximum, both included; a missing key or another JSON type
// is refused.
bool readCount(const QJsonObject& object, const QString& key, int minimum, int maximum, int* value)
{
    const QJsonValue field = object.value(key);
    if (!field.isDouble()) {
        return false;
    }
    const double number = field.toDouble();
    // JSON numbers arrive as doubles, so 2.5 must be refused here. The range is checked before the
    // cast, which is undefined for a value that does not fit an int.
    if (number != std::floor(number) || number < minimum || number > maximum) {
        return false;
    }
    *value = static_cast<int>(number);
    return true;
}

QDateTime readTime(const QJsonValue& field)
{
    // Missing, non-text and malformed values all give an invalid time; a caller that must tell
    // them apart looks at the field itself.
    return field.isString() ? QDateTime::fromString(field.toString(), Qt::ISODateWithMs) : QDateTime();
}

QString timeText(const QDateTime& time)
{
    // Written in UTC, so the file means the same in any time zone.
    return time.toUTC().toString(Qt::ISODateWithMs);
}

} // namespace

QString AccountStore::defaultPath()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
        .filePath(QStringLiteral("accounts.json"));
}

bool AccountStore::open(const QString& path, QString* error)
{
    // The path is kept even if reading fails, so a later refresh() tries the same file again.
    m_path = path;
    return refresh(error);
}

bool AccountStore::refresh(QString* error)
{
    Contents contents;
    QString problem;
    // Reads into a fresh object, because a failed parse can leave it half filled. On failure the
    // memory copy is emptied too, so the readers do not answer from an outdated state.
    m_open = readOrCreate(&contents, &problem);
    m_contents = m_open ? contents : Contents();
    m_openError = m_open ? QString() : problem;
    return m_open || reject(problem, error);
}

bool AccountStore::readOrCreate(Contents* contents, QString* problem) const
{
    const QFileInfo info(m_path);
    // Must come before the test for existence: an empty path does not exist either and would go on
    // to the creation of a file.
    if (m_path.isEmpty()) {
        *problem = QStringLiteral("No account file was chosen.");
        return false;
    }
    if (!info.exists()) {
        // The caller's contents stay empty, which is just what was written.
        return write(Contents(), problem);
    }
    if (info.isDir()) {
        *problem = QStringLiteral("The account file %1 cannot be read: it is a folder.").arg(m_path);
        return false;
    }
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly)) {
        *problem = QStringLiteral("The account file %1 cannot be read: %2").arg(m_path, file.errorString());
        return false;
    }
    QString flaw;
    if (!parse(file.readAll(), contents, &flaw)) {
        *problem = QStringLiteral("The account file %1 is corrupt: %2").arg(m_path, flaw);
        return false;
    }
    return true;
}

// Always returns false, so that callers can report a problem and fail in one statement; the error
// pointer may be null.
bool AccountStore::reject(const QString& problem, QString* error)
{
    if (error) {
        *error = problem;
    }
    return false;
}

bool AccountStore::addAccount(const QString& email, const QString& password, int maxPlayers, int otherPlayers,
                              QString* error)
{
    if (!isPlausibleEmail(email)) {
        return reject(QStringLiteral("\"%1\" is not an e-mail address.").arg(email), error);
    }
    if (password.isEmpty()) {
        return reject(QStringLiteral("The password must not be empty."), error);
    }
    // Both counts may be equal, which describes a full account: with 2 of 2 players elsewhere it
    // leaves no place for this computer.
    if (maxPlayers < 1 || otherPlayers < 0 || otherPlayers > maxPlayers) {
        return reject(
            QStringLiteral("An account allows at least 1 player, and between 0 and that many may be "
                           "registered elsewhere."),
            error);
    }
    return change(
        [&](Contents& contents, QString* problem) {
            // Checked against the contents just read from the file, and before hashing, which is
            // slow by design.
            if (indexOf(contents.accounts, email) >= 0) {
                *problem = QStringLiteral("There is already an account for %1.").arg(email);
                return false;
            }
            const QByteArray hash = hashPassword(password);
            if (hash.isEmpty()) {
                *problem = QStringLiteral("The password could not be hashed.");
                return false;
            }
            contents.accounts.append({email, hash, maxPlayers, otherPlayers});
            return true;
        },
        error);
}

QVector<AccountStore::AccountInfo> AccountStore::accounts() const
{
    QVector<AccountInfo> infos;
    for (const StoredAccount& stored : m_contents.accounts) {
        infos.append(infoOf(stored));
    }
    return infos;
}

std::optional<AccountStore::AccountInfo> AccountStore::account(const QString& email) const
{
    const int index = indexOf(m_contents.accounts, email);
    if (index < 0) {
        return std::nullopt;
    }
    return infoOf(m_contents.accounts.at(index));
}

bool AccountStore::checkPassword(const QString& email, const QString& password) const
{
    const int index = indexOf(m_contents.accounts, email);
    // An unknown account gives false just like a wrong password; a caller that needs the
    // difference asks account() first.
    return index >= 0 && verifyPassword(m_contents.accounts.at(index).passwordHash, password);
}

QString AccountStore::registeredEmail() const
{
    return currentEmailIn(m_contents);
}

bool AccountStore::registerComputer(const QString& email, const QDateTime& at, QString* error)
{
    return change(
        [&](Contents& contents, QString* problem) {
            const int index = indexOf(contents.accounts, email);
            if (index < 0) {
                *problem = QStringLiteral("There is no account for %1.").arg(email);
                return false;
            }
            // Takes the spelling stored with the account, since other code compares registrations
            // with accounts exactly.
            const QString accountEmail = contents.accounts.at(index).email;
            // Already registered to this account: the contents stay the same, and the start date
            // is not moved.
            if (currentEmailIn(contents) == accountEmail) {
                return true;
            }
            if (!followsHistory(contents, at, problem)) {
                return false;
            }
            // On a move, one instant ends the old registration and starts the new one, so the
            // history has neither a gap nor an overlap.
            if (!contents.registrations.isEmpty() && contents.registrations.last().isCurrent()) {
                contents.registrations.last().deregisteredAt = at;
            }
            // The null end marks the registration as running until a move or deregisterComputer()
            // fills it in.
            contents.registrations.append({accountEmail, at, QDateTime()});
            return true;
        },
        error);
}

bool AccountStore::deregisterComputer(const QDateTime& at, QString* error)
{
    return change(
        [&](Contents& contents, QString* problem) {
            if (currentEmailIn(contents).isEmpty()) {
                *problem = QStringLiteral("This computer is not registered.");
                return false;
            }
            if (!followsHistory(contents, at, problem)) {
                return false;
            }
            // The check above guarantees that a last entry exists and has not ended.
            contents.registrations.last().deregisteredAt = at;
            return true;
        },
        error);
}

bool AccountStore::change(const Change& apply, QString* error)
{
    // Reading again first keeps what was written to the file since the last read; without it, this
    // change would overwrite that with the older copy.
    if (!refresh(error)) {
        return false;
    }
    // The edit works on a copy, so a refused or unwritten change leaves the memory copy as it was
    // read.
    Contents changed = m_contents;
    QString problem;
    if (!apply(changed, &problem)) {
        return reject(problem, error);
    }
    if (!write(changed, error)) {
        return false;
    }
    m_contents = changed;
    return true;
}

// QSaveFile writes a temporary file beside the target and renames it over the target only when it is
// complete, so a crash leaves the previous file as it was. Unbuffered, because a buffered QSaveFile commits
// a file cut short when the disk fills up: only the count returned by write() tells.
bool AccountStore::write(const Contents& contents, QString* error) const
{
    const auto failed = [&](const QString& reason) {
        if (error) {
            *error = QStringLiteral("The account file %1 cannot be written: %2").arg(m_path, reason);
        }
        return false;
    };
    if (!QDir().mkpath(QFileInfo(m_path).absolutePath())) {
        return failed(QStringLiteral("its folder cannot be created."));
    }
    QSaveFile file(m_path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        return failed(file.errorString());
    }
    // Done before the first byte is written, so the password hashes are not readable by other
    // users even while the file is being filled.
    if (!file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        return failed(QStringLiteral("its access cannot be restricted to its owner."));
    }
    const QByteArray bytes = serialize(contents);
    const qint64 written = file.write(bytes);
    // Returning without commit() makes QSaveFile drop the temporary file. A failed write gives -1,
    // which the message shows as 0.
    if (written != bytes.size()) {
        return failed(QStringLiteral("only %1 of %2 bytes could be written.")
                          .arg(qMax<qint64>(written, 0))
                          .arg(bytes.size()));
    }
    if (!file.commit()) {
        return failed(file.errorString());
    }
    return true;
}

// Fills the contents entry by entry and stops at the first flaw, so after a failure they may be
// incomplete and must not be used.
bool AccountStore::parse(const QByteArray& bytes, Contents* contents, QString* problem)
{
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        *problem = QStringLiteral("%1 at byte %2.").arg(parseError.errorString()).arg(parseError.offset);
        return false;
    }
    const QJsonObject root = document.object();
    int version = 0;
    // Minimum and maximum are the same, so exactly this version is accepted, neither an older nor
    // a newer one.
    if (!document.isObject() ||
        !readCount(root, QStringLiteral("version"), FileVersion, FileVersion, &version)) {
        *problem = QStringLiteral("it is not a version %1 account file.").arg(FileVersion);
        return false;
    }
    const QJsonValue accounts = root.value(QStringLiteral("accounts"));
    const QJsonValue registrations = root.value(QStringLiteral("registrations"));
    if (!accounts.isArray() || !registrations.isArray()) {
        *problem = QStringLiteral("it lacks the list of accounts or of registrations.");
        return false;
    }
    // Accounts come first because each registration is looked up among them. An entry that is not
    // an object turns into an empty one and fails the checks of its parser.
    for (const QJsonValue& account : accounts.toArray()) {
        if (!parseAccount(account.toObject(), contents, problem)) {
            return false;
        }
    }
    for (const QJsonValue& registration : registrations.toArray()) {
        if (!parseRegistration(registration.toObject(), contents, problem)) {
            return false;
        }
    }
    return true;
}

bool AccountStore::parseAccount(const QJsonObject& object, Contents* contents, QString* problem)
{
    StoredAccount account;
    account.email = object.value(QStringLiteral("email")).toString();
    account.passwordHash = object.value(QStringLiteral("passwordHash")).toString().toLatin1();
    // Messages count from 1: with two accounts already read, this is account 3.
    const int number = contents->accounts.size() + 1;
    if (!isPlausibleEmail(account.email) || indexOf(contents->accounts, account.email) >= 0) {
        *problem = QStringLiteral("account %1 has no e-mail address of its own.").arg(number);
        return false;
    }
    if (!isPasswordHash(account.passwordHash)) {
        *problem = QStringLiteral("account %1 has no valid password hash.").arg(number);
        return false;
    }
    // The order matters: the maximum read first is the upper bound for the second count.
    if (!readCount(object, QStringLiteral("maxPlayers"), 1, INT_MAX, &account.maxPlayers) ||
        !readCount(object, QStringLiteral("otherPlayers"), 0, account.maxPlayers, &account.otherPlayers)) {
        *problem = QStringLiteral("account %1 has invalid player numbers.").arg(number);
        return false;
    }
    contents->accounts.append(account);
    return true;
}

bool AccountStore::parseRegistration(const QJsonObject& object, Contents* contents, QString* problem)
{
    const int number = contents->registrations.size() + 1;
    const int index = indexOf(contents->accounts, object.value(QStringLiteral("email")).toString());
    Registration registration;
    registration.registeredAt = readTime(object.value(QStringLiteral("registeredAt")));
    const QJsonValue end = object.value(QStringLiteral("deregisteredAt"));
    registration.deregisteredAt = readTime(end);
    // A missing key means that the registration is still running. A key that is present but null
    // or malformed is a flaw, so a damaged end date does not turn an old registration into the
    // current one.
    const bool endValid = end.isUndefined() || (registration.deregisteredAt.isValid() &&
                                                registration.deregisteredAt >= registration.registeredAt);
    if (index < 0 || !registration.registeredAt.isValid() || !endValid) {
        *problem = QStringLiteral("registration %1 names no account or has invalid dates.").arg(number);
        return false;
    }
    if (!contents->registrations.isEmpty() && contents->registrations.last().isCurrent()) {
        *problem = QStringLiteral("registration %1 follows one that has not ended.").arg(number);
        return false;
    }
    const QDateTime previousChange = lastChangeIn(*contents);
    // A start equal to the previous end is allowed, as a move writes exactly that.
    if (previousChange.isValid() && registration.registeredAt < previousChange) {
        *problem = QStringLiteral("registration %1 starts before the one before it ended.").arg(number);
        return false;
    }
    // Replaces the file's spelling with the account's, which the exact comparisons elsewhere
    // depend on.
    registration.email = contents->accounts.at(index).email;
    contents->registrations.append(registration);
    return true;
}

QByteArray AccountStore::serialize(const Contents& contents)
{
    QJsonArray accounts;
    for (const StoredAccount& account : contents.accounts) {
        accounts.append(
            QJsonObject{{QStringLiteral("email"), account.email},
                        {QStringLiteral("passwordHash"), QString::fromLatin1(account.passwordHash)},
                        {QStringLiteral("maxPlayers"), account.maxPlayers},
                        {QStringLiteral("otherPlayers"), account.otherPlayers}});
    }
    QJsonArray registrations;
    for (const Registration& registration : contents.registrations) {
        QJsonObject object{{QStringLiteral("email"), registration.email},
                           {QStringLiteral("registeredAt"), timeText(registration.registeredAt)}};
        // The key is left out while the registration runs, which is how the parser recognises the
        // current one.
        if (!registration.isCurrent()) {
            object.insert(QStringLiteral("deregisteredAt"), timeText(registration.deregisteredAt));
        }
        registrations.append(object);
    }
    const QJsonObject root{{QStringLiteral("version"), FileVersion},
                           {QStringLiteral("accounts"), accounts},
                           {QStringLiteral("registrations"), registrations}};
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

// Ignores letter case, so addresses that differ only in case are one account; -1 means not found.
int AccountStore::indexOf(const QVector<StoredAccount>& accounts, const QString& email)
{
    for (int index = 0; index < accounts.size(); ++index) {
        if (sameEmail(accounts.at(index).email, email)) {
            return index;
        }
    }
    return -1;
}

// A change dated before the last one would leave a history that no longer reads in order.
bool AccountStore::followsHistory(const Contents& contents, const QDateTime& at, QString* problem)
{
    const QDateTime last = lastChangeIn(contents);
    // With no history, any valid time will do. The same instant as the last change is allowed, but
    // an earlier one, as after the clock was set back, is refused.
    if (at.isValid() && (!last.isValid() || at >= last)) {
        return true;
    }
    *problem = QStringLiteral("The registration cannot change at %1, before its last change at %2.")
                   .arg(timeText(at), timeText(last));
    return false;
}

QDateTime AccountStore::lastChangeIn(const Contents& contents)
{
    if (contents.registrations.isEmpty()) {
        return QDateTime();
    }
    const Registration& last = contents.registrations.last();
    // The latest event in the history is the end of the last registration or, while that one runs,
    // its start.
    return last.isCurrent() ? last.registeredAt : last.deregisteredAt;
}

QString AccountStore::currentEmailIn(const Contents& contents)
{
    if (contents.registrations.isEmpty() || !contents.registrations.last().isCurrent()) {
        return QString();
    }
    return contents.registrations.last().email;
}

AccountStore::AccountInfo AccountStore::infoOf(const StoredAccount& account) const
{
    // The stored count leaves this computer out, so it is added here: 2 players elsewhere give 3
    // for the account this computer is registered to and 2 for another.
    const bool thisComputer = registeredEmail() == account.email;
    return {account.email, account.maxPlayers, account.otherPlayers,
            account.otherPlayers + (thisComputer ? 1 : 0)};
}

} // namespace OrbelPlayerX
