#pragma once

#include "PluginManifest.h"
#include "framework/PluginContext.h"

#include <QHash>
#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <vector>

class QDir;
class QLibrary;

namespace DemoPlayer {

// The demo player's plug-in context: it learns of plug-ins from the manifests in its plug-in folder, loads
// their libraries with the system's loader, instantiates them through `_getPlugin` and keeps the lists that
// plug-ins search. A library is unloaded only once none of its plug-ins is left and the toolkit's deferred
// deletions, whose code may live in that library, have run.
class DemoPluginContext : public Ulvo::PluginContext
{
public:
    // Result codes beyond the framework's 0 (success), 1 (invalid argument) and 3 (not found).
    enum Result
    {
        Success = 0,
        InvalidArgument = 1,
        NotFound = 3,
        LibraryNotLoaded = 4,
        NoEntryPoint = 5,
        InitializationFailed = 6,
        NoPluginHandedOut = 7,
        LibraryNotUnloaded = 8
    };

    using Reporter = std::function<void(const QString&)>;

    explicit DemoPluginContext(const QString& pluginFolder);
    ~DemoPluginContext() override;

    // Told of every problem (an unreadable manifest, a library that does not load, a plug-in that cannot
    // initialise) in words for a person.
    void setReporter(Reporter reporter) { m_report = std::move(reporter); }

    QString pluginFolder() const { return m_folder; }
    // Whether `plugin` was instantiated here and has not been deleted; an identity check only.
    bool isInstantiated(Ulvo::Plugin* plugin) const { return m_instances.contains(plugin); }
    bool isLibraryLoaded(const QString& libraryPath) const;

    int refreshAvailablePlugins() override;
    int loadPlugin(Ulvo::PluginInfo* info, Ulvo::Plugin** out) override;
    int unloadUnusedPlugins() override;
    void pluginAboutToBeDeleted(Ulvo::Plugin* plugin) override;
    void pluginDeleted(Ulvo::Plugin* plugin) override;
    void flushDeferredDeletions() override;

private:
    struct Library
    {
        std::unique_ptr<QLibrary> library;
        int instances = 0;
    };

    struct Instance
    {
        QString libraryPath;
        const Ulvo::PluginInfo* info;
    };

    bool inUse(const Ulvo::PluginInfo* info) const;
    bool isOurs(const Ulvo::PluginInfo* info) const;
    const Ulvo::PluginInfo* infoFor(const QString& identifier) const;
    std::vector<PluginManifest> readManifests(const QDir& folder) const;
    Library* loadedLibrary(const QString& path);
    int instantiate(Ulvo::PluginInfo* info, const QString& libraryPath, Ulvo::Plugin** out);
    void report(const QString& problem) const;
    static void registerSharedMetaTypes();

    QString m_folder;
    Reporter m_report;
    std::vector<std::unique_ptr<Ulvo::PluginInfo>> m_infos;
    std::map<QString, Library> m_libraries;
    QHash<Ulvo::Plugin*, Instance> m_instances;
};

} // namespace DemoPlayer
