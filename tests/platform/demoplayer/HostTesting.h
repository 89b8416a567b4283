#pragma once

#include <QString>
#include <QStringList>

// What the demo player's host tests share: where the built plug-ins are, and a look at the system's loader.
namespace HostTesting {

// The plug-in folder of the build, with both libraries and their manifests.
QString pluginFolder();
QString servicesLibrary();
QString accountViewLibrary();
// A shared library without the plug-in entry point.
QString libraryWithoutEntryPoint();

// Whether the system's loader has the library at `path` loaded; asks without loading it.
bool isLoadedBySystem(const QString& path);

// Writes `<name>.json` into `folder`, describing `library`.
void writeManifest(const QString& folder, const QString& name, const QString& library,
                   const QString& identifier, const QStringList& interfaces);

} // namespace HostTesting
