/*
 * Turns JSON manifests into plug-in records and loads the libraries behind them on demand. A
 * refresh fills availablePlugins; loadPlugin() takes a record, calls its library's entry function
 * and enters the plug-in it gets in loadedPlugins. pluginAboutToBeDeleted() takes it out again,
 * and unloading waits for that list to be empty.
 */
#include "ManifestContext.h"

#include "CannotInitializeException.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTextStream>

#include <utility>

namespace {

using GetPlugin = int (*)(Ulvo::PluginContext*, Ulvo::Plugin**);

Ulvo::StandardString frameworkString(const QString& text)
{
    return Ulvo::StandardString(text.toUtf8().constData());
}

void report(const QString& problem)
{
    QTextStream(stderr) << "minimal-host: " << problem << Qt::endl;
}

} // namespace

ManifestContext::ManifestContext(QStringList folders)
    : m_folders(std::move(folders))
{}

ManifestContext::~ManifestContext()
{
    // With plug-ins still alive this unloads nothing, and the libraries stay mapped, since
    // destroying a QLibrary does not unload it.
    unloadUnusedPlugins();
}

int ManifestContext::refreshAvailablePlugins()
{
    // The list holds bare pointers into m_infos, so it is emptied before the records are
    // destroyed.
    availablePlugins.clear();
    m_infos.clear();
    for (const QString& path : m_folders) {
        const QDir folder(path);
        for (const QString& name : folder.entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name)) {
            readManifest(folder.filePath(name));
        }
    }
    return 0;
}

// {"library": "libName.so", "identifier": "...", "interfaces": ["...", ...]}; the library's path is relative
// to the manifest's folder.
void ManifestContext::readManifest(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        report(QStringLiteral("cannot read %1").arg(path));
        return;
    }
    // Malformed JSON gives an empty object, so the record is still added, without identifier or
    // interfaces.
    const QJsonObject manifest = QJsonDocument::fromJson(file.readAll()).object();
    auto info = std::make_unique<Ulvo::PluginInfo>();
    info->identifier = frameworkString(manifest.value(QStringLiteral("identifier")).toString());
    const QString library = manifest.value(QStringLiteral("library")).toString();
    // For /p/a.json, "libA.so" becomes /p/libA.so; an absolute path stays as it is.
    info->libraryPath = frameworkString(QFileInfo(path).absoluteDir().absoluteFilePath(library));
    for (const QJsonValue& id : manifest.value(QStringLiteral("interfaces")).toArray()) {
        info->interfaces.append(frameworkString(id.toString()));
    }
    availablePlugins.append(info.get());
    m_infos.push_back(std::move(info));
}

int ManifestContext::loadPlugin(Ulvo::PluginInfo* info, Ulvo::Plugin** out)
{
    // The first lookup of a record creates an empty slot; later ones reuse its QLibrary.
    std::unique_ptr<QLibrary>& library = m_libraries[info];
    if (!library) {
        library = std::make_unique<QLibrary>(QString::fromStdString(info->libraryPath.toStdString()));
    }
    // resolve() loads the library if necessary; null means that either the load or the symbol
    // lookup failed.
    const auto getPlugin = reinterpret_cast<GetPlugin>(library->resolve("_getPlugin"));
    if (!getPlugin) {
        report(library->errorString());
        return LoadFailed;
    }
    Ulvo::Plugin* plugin = nullptr;
    try {
        getPlugin(this, &plugin);
    } catch (const OrbelPlayerX::CannotInitializeException& failure) {
        report(QStringLiteral("%1 cannot start: %2").arg(library->fileName(), failure.what()));
        return LoadFailed;
    }
    if (!plugin) {
        report(QStringLiteral("%1 handed out no plug-in").arg(library->fileName()));
        return LoadFailed;
    }
    plugin->setPluginInfo(info);
    {
        // The entry function has already run outside this lock, which covers only the list.
        boost::lock_guard<boost::recursive_mutex> guard(lock);
        loadedPlugins.append(plugin);
    }
    *out = plugin;
    return 0;
}

// A library goes only when none of its plug-ins is left; this host simply waits until none at all is.
int ManifestContext::unloadUnusedPlugins()
{
    flushDeferredDeletions();
    // Plug-ins still in use are no error: the result is 0 here too.
    if (loadedPlugins.size() > 0) {
        return 0;
    }
    for (auto& loaded : m_libraries) {
        loaded.second->unload();
    }
    m_libraries.clear();
    return 0;
}

void ManifestContext::pluginAboutToBeDeleted(Ulvo::Plugin* plugin)
{
    boost::lock_guard<boost::recursive_mutex> guard(lock);
    loadedPlugins.remove(plugin);
}

// The plug-in deletes its dialogs later, with code of its library: that must run before the library goes.
void ManifestContext::flushDeferredDeletions()
{
    // The null receiver takes in all objects of the calling thread; other kinds of posted events
    // stay queued.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
