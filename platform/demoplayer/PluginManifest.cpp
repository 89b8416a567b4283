/*
 * Turns one JSON manifest into an absolute library path, an identifier and a list of interface
 * ids. Reading is all or nothing: an unreadable file, a document that is not an object, or a
 * required field that is missing or malformed yields no manifest and a reason in the error string.
 */
#include "PluginManifest.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace DemoPlayer {
namespace {

QString text(const QJsonObject& object, const QString& key)
{
    // A missing key, a value of another type and a blank string all become an empty string, so
    // read() needs a single isEmpty() test.
    const QJsonValue value = object.value(key);
    return value.isString() ? value.toString().trimmed() : QString();
}

// Every entry must be a non-empty string: a plug-in half described is not offered at all.
std::optional<QStringList> interfaceIds(const QJsonObject& object)
{
    const QJsonValue value = object.value(QStringLiteral("interfaces"));
    if (!value.isArray() || value.toArray().isEmpty()) {
        return std::nullopt;
    }
    QStringList ids;
    for (const QJsonValue& entry : value.toArray()) {
        const QString id = entry.isString() ? entry.toString() : QString();
        if (id.isEmpty()) {
            return std::nullopt;
        }
        ids.append(id);
    }
    return ids;
}

} // namespace

std::optional<PluginManifest> PluginManifest::read(const QString& path, QString* error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("cannot read %1: %2").arg(path, file.errorString());
        return std::nullopt;
    }
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &parseError);
    // A failed parse gives a null document, which is not an object either, so this test covers
    // broken JSON as well as a top-level array.
    if (!document.isObject()) {
        *error = QStringLiteral("%1 is not a JSON object: %2").arg(path, parseError.errorString());
        return std::nullopt;
    }
    const QJsonObject object = document.object();
    PluginManifest manifest;
    const QString library = text(object, QStringLiteral("library"));
    manifest.identifier = text(object, QStringLiteral("identifier"));
    const std::optional<QStringList> interfaces = interfaceIds(object);
    if (library.isEmpty() || manifest.identifier.isEmpty() || !interfaces) {
        *error = QStringLiteral("%1 needs a \"library\", an \"identifier\" and a list of \"interfaces\"")
                     .arg(path);
        return std::nullopt;
    }
    // For /opt/p/a.json, "libA.so" becomes /opt/p/libA.so, while an absolute library path keeps
    // its own folder.
    manifest.libraryPath = QDir::cleanPath(QFileInfo(path).absoluteDir().absoluteFilePath(library));
    manifest.interfaces = *interfaces;
    return manifest;
}

} // namespace DemoPlayer
