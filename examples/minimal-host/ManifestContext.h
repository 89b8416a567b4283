#pragma once

#include "framework/Plugin.h"
#include "framework/PluginContext.h"

#include <QLibrary>
#include <QString>
#include <QStringList>

#include <map>
#include <memory>
#include <vector>

// The smallest plug-in context a host can offer: it learns of the plug-ins from the manifests in its plug-in
// folders and loads a library only when a plug-in of it is looked up.
class ManifestContext : public Ulvo::PluginContext
{
public:
    // The host's own result code for a library that cannot be loaded or a plug-in that cannot start.
    static constexpr int LoadFailed = 4;

    explicit ManifestContext(QStringList folders);
    ~ManifestContext() override;

    int refreshAvailablePlugins() override;
    int loadPlugin(Ulvo::PluginInfo* info, Ulvo::Plugin** out) override;
    int unloadUnusedPlugins() override;
    void pluginAboutToBeDeleted(Ulvo::Plugin* plugin) override;
    void pluginDeleted(Ulvo::Plugin*) override {}
    void flushDeferredDeletions() override;

private:
    void readManifest(const QString& path);

    QStringList m_folders;
    std::vector<std::unique_ptr<Ulvo::PluginInfo>> m_infos;
    std::map<Ulvo::PluginInfo*, std::unique_ptr<QLibrary>> m_libraries;
};
