#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace DemoPlayer {

// A small JSON file in the plug-in folder that tells the host about one plug-in library without loading it:
// {"library": "libName.so", "identifier": "...", "interfaces": ["...", ...]}.
class PluginManifest
{
public:
    // Reads the manifest at `path`. A relative library name is resolved against the manifest's folder.
    // Returns nothing, with the reason in `error`, when the file cannot be read or a field is missing.
    static std::optional<PluginManifest> read(const QString& path, QString* error);

    QString libraryPath;
    QString identifier;
    QStringList interfaces;
};

} // namespace DemoPlayer
