/*
 * Hosts plug-ins: reads their manifests into descriptions, loads their libraries, creates
 * instances and unloads libraries no longer needed. refreshAvailablePlugins must run before
 * loadPlugin, which accepts just the descriptions held in m_infos. Each instance made is entered
 * in loadedPlugins, in m_instances and in its library's count; Plugin::release undoes this through
 * pluginAboutToBeDeleted and pluginDeleted. The count decides whether unloadUnusedPlugins may
 * unload a library, and m_instances decides whether a refresh may drop a description.
 */
#include "DemoPluginContext.h"

#include "CannotInitializeException.h"
#include "PluginManifest.h"
#include "TrovaServicesInterface.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>
#include <QMetaType>

#include <algorithm>
#include <exception>
#include <string>

namespace DemoPlayer {
namespace {

using GetPlugin = int (*)(Ulvo::PluginContext*, Ulvo::Plugin**);

QString identifierOf(const Ulvo::PluginInfo* info)
{
    return QString::fromStdString(info->identifier.toStdString());
}

void describe(Ulvo::PluginInfo& info, const PluginManifest& manifest)
{
    // The UTF-8 temporaries live until the end of each statement, long enough for StandardString
    // to copy their bytes.
    info.identifier = Ulvo::StandardString(manifest.identifier.toUtf8().constData());
    info.libraryPath = Ulvo::StandardString(manifest.libraryPath.toUtf8().constData());
    info.interfaces.clear();
    for (const QString& id : manifest.interfaces) {
        info.interfaces.append(Ulvo::StandardString(id.toUtf8().constData()));
    }
}

} // namespace

DemoPluginContext::DemoPluginContext(const QString& pluginFolder)
    : m_folder(pluginFolder)
{
    registerSharedMetaTypes();
}

DemoPluginContext::~DemoPluginContext()
{
    unloadUnusedPlugins();
}

// The plug-ins register the types that their signals carry across threads. Were a plug-in the first to
// register one, the toolkit's type registry would keep pointing into that plug-in's code after its library
// is unloaded; registered here first, the plug-ins' registrations find the host's.
void DemoPluginContext::registerSharedMetaTypes()
{
    using Services = OrbelPlayerX::TrovaServicesInterface;
    qRegisterMetaType<std::string>("std::string");
    qRegisterMetaType<Services::TrovaServicesError>("TrovaServicesInterface::TrovaServicesError");
    qRegisterMetaType<Services::TrovaServiceType>("TrovaServicesInterface::TrovaServiceType");
}

bool DemoPluginContext::isLibraryLoaded(const QString& libraryPath) const
{
    // Uses find, since operator[] would add an entry without a QLibrary for an unknown path.
    const auto found = m_libraries.find(QDir::cleanPath(libraryPath));
    return found != m_libraries.end() && found->second.library->isLoaded();
}

// Builds the new set aside and swaps it in at the end, so a missing folder leaves the previous
// descriptions in place. Descriptions that no instance uses are destroyed here, and pointers to
// them become invalid.
int DemoPluginContext::refreshAvailablePlugins()
{
    const QDir folder(m_folder);
    if (!folder.exists()) {
        report(QStringLiteral("the plug-in folder %1 does not exist").arg(m_folder));
        return NotFound;
    }
    std::vector<std::unique_ptr<Ulvo::PluginInfo>> infos;
    for (const PluginManifest& manifest : readManifests(folder)) {
        // Looked up before the loop below moves entries out of m_infos, because infoFor reads
        // through every entry. An identifier in use gets no second description; the old one is
        // carried over instead.
        const Ulvo::PluginInfo* const current = infoFor(manifest.identifier);
        if (!current || !inUse(current)) {
            infos.push_back(std::make_unique<Ulvo::PluginInfo>());
            describe(*infos.back(), manifest);
        }
    }
    // A description that a live plug-in points to stays, whatever its manifest says now.
    for (std::unique_ptr<Ulvo::PluginInfo>& info : m_infos) {
        if (inUse(info.get())) {
            infos.push_back(std::move(info));
        }
    }
    // Emptied first because the list holds raw pointers to descriptions that the next assignment
    // may destroy.
    availablePlugins.clear();
    m_infos = std::move(infos);
    for (const std::unique_ptr<Ulvo::PluginInfo>& info : m_infos) {
        availablePlugins.append(info.get());
    }
    return Success;
}

std::vector<PluginManifest> DemoPluginContext::readManifests(const QDir& folder) const
{
    std::vector<PluginManifest> manifests;
    for (const QString& name : folder.entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name)) {
        QString error;
        const std::optional<PluginManifest> manifest = PluginManifest::read(folder.filePath(name), &error);
        if (!manifest) {
            report(error);
        } else if (std::any_of(manifests.begin(), manifests.end(), [&manifest](const PluginManifest& known) {
                       return known.identifier == manifest->identifier;
                   })) {
            report(QStringLiteral("%1 names the plug-in %2 a second time; it is ignored")
                       .arg(folder.filePath(name), manifest->identifier));
        } else {
            manifests.push_back(*manifest);
        }
    }
    return manifests;
}

int DemoPluginContext::loadPlugin(Ulvo::PluginInfo* info, Ulvo::Plugin** out)
{
    if (!out) {
        return InvalidArgument;
    }
    if (!isOurs(info)) {
        return NotFound;
    }
    const QString libraryPath = QString::fromStdString(info->libraryPath.toStdString());
    if (!loadedLibrary(libraryPath)) {
        return LibraryNotLoaded;
    }
    return instantiate(info, libraryPath, out);
}

// The entry stays in m_libraries even when loading fails, so a later call tries again with the
// same QLibrary. Entries always get their QLibrary here, which instantiate and unloadUnusedPlugins
// rely on when they dereference it.
DemoPluginContext::Library* DemoPluginContext::loadedLibrary(const QString& path)
{
    Library& library = m_libraries[path];
    if (!library.library) {
        library.library = std::make_unique<QLibrary>(path);
    }
    if (!library.library->isLoaded() && !library.library->load()) {
        report(QStringLiteral("cannot load %1: %2").arg(path, library.library->errorString()));
        return nullptr;
    }
    return &library;
}

// Needs a library that loadedLibrary has already loaded. Until the plug-in is accepted, `*out`,
// the lists and the instance count stay untouched, so a failed start does not keep the library
// from being unloaded later.
int DemoPluginContext::instantiate(Ulvo::PluginInfo* info, const QString& libraryPath, Ulvo::Plugin** out)
{
    const QString name = identifierOf(info);
    Library& library = m_libraries[libraryPath];
    const auto getPlugin = reinterpret_cast<GetPlugin>(library.library->resolve("_getPlugin"));
    if (!getPlugin) {
        report(QStringLiteral("%1 has no entry point _getPlugin").arg(library.library->fileName()));
        return NoEntryPoint;
    }
    Ulvo::Plugin* plugin = nullptr;
    int result = Success;
    try {
        result = getPlugin(this, &plugin);
    } catch (const OrbelPlayerX::CannotInitializeException& failure) {
        report(QStringLiteral("the plug-in %1 cannot initialize (%2): a plug-in or interface it needs is "
                              "missing")
                   .arg(name, QString::fromUtf8(failure.what())));
        return InitializationFailed;
    } catch (const std::exception& failure) {
        report(QStringLiteral("the plug-in %1 failed while starting: %2").arg(name, failure.what()));
        return InitializationFailed;
    } catch (...) {
        report(QStringLiteral("the plug-in %1 failed while starting with an unknown exception").arg(name));
        return InitializationFailed;
    }
    if (result != Success || !plugin) {
        report(QStringLiteral("the plug-in %1 handed out no plug-in (result %2)").arg(name).arg(result));
        // The plug-in's own code is passed on; success with a null plug-in gets a separate code.
        return result != Success ? result : NoPluginHandedOut;
    }
    // Set before the plug-in enters loadedPlugins, because findPlugin reads the description of
    // every plug-in listed there.
    plugin->setPluginInfo(info);
    {
        boost::lock_guard<boost::recursive_mutex> guard(lock);
        loadedPlugins.append(plugin);
    }
    m_instances.insert(plugin, {libraryPath, info});
    ++library.instances;
    *out = plugin;
    return Success;
}

int DemoPluginContext::unloadUnusedPlugins()
{
    // Pending deletions may need code from a library about to go, and may release the last
    // reference that keeps one in use.
    flushDeferredDeletions();
    int result = Success;
    for (auto& [path, library] : m_libraries) {
        if (library.instances > 0 || !library.library->isLoaded()) {
            continue;
        }
        if (!library.library->unload()) {
            report(QStringLiteral("cannot unload %1: %2").arg(path, library.library->errorString()));
            // The loop goes on after a failure, so one stubborn library does not keep the others
            // loaded.
            result = LibraryNotUnloaded;
        }
    }
    return result;
}

// Taken out of the list before the deletion starts, so that nothing finds a plug-in on its way out.
void DemoPluginContext::pluginAboutToBeDeleted(Ulvo::Plugin* plugin)
{
    boost::lock_guard<boost::recursive_mutex> guard(lock);
    loadedPlugins.remove(plugin);
}

// The object is already gone, so `plugin` serves as a lookup key and is not dereferenced. One that
// was never entered, such as a plug-in released while still starting, is ignored and leaves the
// counts alone.
void DemoPluginContext::pluginDeleted(Ulvo::Plugin* plugin)
{
    const auto instance = m_instances.find(plugin);
    if (instance == m_instances.end()) {
        return;
    }
    --m_libraries[instance->libraryPath].instances;
    m_instances.erase(instance);
}

void DemoPluginContext::flushDeferredDeletions()
{
    // A null receiver covers all objects with such events pending in the calling thread, without
    // waiting for control to return to the event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

bool DemoPluginContext::inUse(const Ulvo::PluginInfo* info) const
{
    return std::any_of(m_instances.cbegin(), m_instances.cend(),
                       [info](const Instance& instance) { return instance.info == info; });
}

// Compares addresses without reading through `info`, so loadPlugin can turn away a null or foreign
// pointer before using it.
bool DemoPluginContext::isOurs(const Ulvo::PluginInfo* info) const
{
    return std::any_of(m_infos.cbegin(), m_infos.cend(),
                       [info](const auto& known) { return known.get() == info; });
}

const Ulvo::PluginInfo* DemoPluginContext::infoFor(const QString& identifier) const
{
    const auto found = std::find_if(m_infos.cbegin(), m_infos.cend(), [&identifier](const auto& info) {
        return identifierOf(info.get()) == identifier;
    });
    return found != m_infos.cend() ? found->get() : nullptr;
}

void DemoPluginContext::report(const QString& problem) const
{
    if (m_report) {
        m_report(problem);
    }
}

} // namespace DemoPlayer
