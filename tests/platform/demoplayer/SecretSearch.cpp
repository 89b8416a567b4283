/*
 * Expands each secret into the byte sequences it could appear as and searches for them one by one.
 * formsOf() takes three letter cases, and encodingsOf() turns each into character encodings and
 * the text encodings built on them. find() uses these forms on raw bytes, while mask() replaces
 * only the plain text.
 */
#include "SecretSearch.h"

#include <QUrl>

namespace SecretSearch {
namespace {

// Writes the two bytes of each UTF-16 unit without a byte order mark: "A" (0x0041) gives 41 00 in
// little-endian and 00 41 in big-endian order.
QByteArray utf16(const QString& text, bool bigEndian)
{
    QByteArray bytes;
    for (const QChar character : text) {
        const char high = static_cast<char>(character.unicode() >> 8);
        const char low = static_cast<char>(character.unicode() & 0xff);
        bytes.append(bigEndian ? high : low).append(bigEndian ? low : high);
    }
    return bytes;
}

QByteArray jsonEscaped(const QString& text)
{
    QByteArray escaped;
    for (const QChar character : text) {
        escaped += character.unicode() < 0x80
                       ? QByteArray(1, static_cast<char>(character.unicode()))
                       : QStringLiteral("\\u%1").arg(character.unicode(), 4, 16, QLatin1Char('0')).toLatin1();
    }
    return escaped;
}

// The base64 characters that depend on `bytes` alone, wherever the bytes start in a longer text: one piece
// for each of the three positions the bytes can take relative to base64's groups of three.
QVector<QByteArray> base64Pieces(const QByteArray& bytes, QByteArray::Base64Options options)
{
    QVector<QByteArray> pieces;
    for (int shift = 0; shift < 3; ++shift) {
        // The zero bytes stand in for unknown text in front. A first group that holds them is
        // dropped, and so is an incomplete last group. For 8 bytes and shift 1, the 9 bytes make
        // groups 0 to 2; groups 1 and 2 are kept, 8 characters that cover the third to the eighth
        // byte.
        const QByteArray encoded = (QByteArray(shift, '\0') + bytes).toBase64(options);
        const int firstGroup = shift > 0 ? 1 : 0;
        const int endGroup = (shift + bytes.size()) / 3;
        // Less than two whole groups, or 8 characters, would match unrelated text too easily. A
        // text needs 8 bytes to give a piece at all three shifts; one of 5 bytes gives none.
        if (endGroup - firstGroup >= 2) {
            pieces.append(encoded.mid(firstGroup * 4, (endGroup - firstGroup) * 4));
        }
    }
    return pieces;
}

QVector<Form> encodingsOf(const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    const QVector<Form> characterEncodings = {{QStringLiteral("UTF-8"), utf8},
                                              {QStringLiteral("Latin-1"), text.toLatin1()},
                                              {QStringLiteral("UTF-16LE"), utf16(text, false)},
                                              {QStringLiteral("UTF-16BE"), utf16(text, true)}};
    // A copy, because the loop below appends to `forms` while it walks the character encodings.
    QVector<Form> forms = characterEncodings;
    for (const Form& encoded : characterEncodings) {
        // The two alphabets differ in two characters only, so a piece without them is listed twice
        // under the same name.
        for (const auto options : {QByteArray::Base64Encoding, QByteArray::Base64UrlEncoding}) {
            for (const QByteArray& piece : base64Pieces(encoded.bytes, options)) {
                forms.append({QStringLiteral("base64 of the %1").arg(encoded.name), piece});
            }
        }
    }
    forms.append({QStringLiteral("hex of the UTF-8"), utf8.toHex()});
    forms.append({QStringLiteral("upper-case hex of the UTF-8"), utf8.toHex().toUpper()});
    forms.append({QStringLiteral("percent-encoded UTF-8"), QUrl::toPercentEncoding(text)});
    forms.append({QStringLiteral("JSON escape"), jsonEscaped(text)});
    return forms;
}

} // namespace

QVector<Form> formsOf(const QString& secret)
{
    const QVector<QPair<QString, QString>> variants = {
        {QStringLiteral("the password"), secret},
        {QStringLiteral("the lower-case password"), secret.toLower()},
        {QStringLiteral("the upper-case password"), secret.toUpper()}};
    QVector<Form> forms;
    for (const auto& [name, variant] : variants) {
        // Taken by value so that the name can grow, for example to "base64 of the UTF-8 of the
        // lower-case password".
        for (Form form : encodingsOf(variant)) {
            form.name += QStringLiteral(" of ") + name;
            forms.append(form);
        }
    }
    return forms;
}

// Goes through the secrets in order and stops at the first match. The answer names the form and
// the secret's position, counted from 1, so a failure can be reported without printing the secret.
// Secrets must not be empty, as empty bytes are found in any haystack.
QString find(const QByteArray& haystack, const QStringList& secrets)
{
    for (int index = 0; index < secrets.size(); ++index) {
        for (const Form& form : formsOf(secrets.at(index))) {
            if (haystack.contains(form.bytes)) {
                return QStringLiteral("%1 (password %2)").arg(form.name).arg(index + 1);
            }
        }
    }
    return QString();
}

QString mask(QString text, const QStringList& secrets)
{
    for (const QString& secret : secrets) {
        text.replace(secret, QStringLiteral("<password>"), Qt::CaseInsensitive);
    }
    return text;
}

} // namespace SecretSearch
