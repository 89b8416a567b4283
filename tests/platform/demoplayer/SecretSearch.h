#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>

// Looks for passwords in text and in files: as typed, in other letter case, in the usual character encodings,
// and base64, hex, percent-encoded and JSON-escaped.
namespace SecretSearch {

struct Form
{
    QString name;
    QByteArray bytes;
};

QVector<Form> formsOf(const QString& secret);

// Describes the first form of one of `secrets` that `haystack` holds, such as "base64 of the UTF-8 of
// secret 2"; empty when it holds none.
QString find(const QByteArray& haystack, const QStringList& secrets);

// `text` with each of `secrets`, in any letter case, replaced by a marker.
QString mask(QString text, const QStringList& secrets);

} // namespace SecretSearch
