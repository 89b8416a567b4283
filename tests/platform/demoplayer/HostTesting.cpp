/*
 * Gives tests the paths of the built libraries, fixed at compile time by macros that must be
 * string literals, and helpers that probe the loader and write plug-in manifests.
 */
#include "HostTesting.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <dlfcn.h>

namespace HostTesting {

QString pluginFolder()
{
    return QStringLiteral(DEMO_PLUGIN_FOLDER);
}

QString servicesLibrary()
{
    return QStringLiteral(DEMO_SERVICES_LIBRARY);
}

QString accountViewLibrary()
{
    return QStringLiteral(DEMO_ACCOUNT_VIEW_LIBRARY);
}

QString libraryWithoutEntryPoint()
{
    return QStringLiteral(DEMO_LIBRARY_WITHOUT_ENTRY_POINT);
}

bool isLoadedBySystem(const QString& path)
{
    // RTLD_NOLOAD yields a handle only when the library is already resident. That handle counts as
    // one more reference, so it is closed again; otherwise the probe itself would keep the library
    // loaded.
    void* const handle = dlopen(QFile::encodeName(path).constData(), RTLD_LAZY | RTLD_NOLOAD);
    if (handle) {
        dlclose(handle);
    }
    return handle != nullptr;
}

void writeManifest(const QString& folder, const QString& name, const QString& library,
                   const QString& identifier, const QStringList& interfaces)
{
    const QJsonObject manifest{{QStringLiteral("library"), library},
                               {QStringLiteral("identifier"), identifier},
                               {QStringLiteral("interfaces"), QJsonArray::fromStringList(interfaces)}};
    QFile file(QDir(folder).filePath(name + QStringLiteral(".json")));
    // A manifest that already has this name is replaced.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        qFatal("cannot write %s", qPrintable(file.fileName()));
    }
    file.write(QJsonDocument(manifest).toJson());
}

} // namespace HostTesting
