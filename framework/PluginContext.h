#pragma once

#include "PluginInfo.h"
#include "StandardList.h"
#include "StandardString.h"

#include <boost/thread/lock_guard.hpp>
#include <boost/thread/recursive_mutex.hpp>

#include <functional>
#include <vector>

namespace Ulvo {

class Plugin;

// The host's plug-in context as plug-ins see it. The host owns it, fills its lists and implements the
// virtual operations; plug-ins read the lists directly through findPlugin.
class PluginContext
{
public:
    // The framework's functor bases still derive from the classic adaptor bases; they are part of the
    // framework's published classes, so they stay although the standard library now deprecates them.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    class AbstractPluginInfoFilter : public std::unary_function<PluginInfo*, bool>
    {
    public:
        virtual ~AbstractPluginInfoFilter() = default;
        virtual bool operator()(PluginInfo* info) const = 0;
    };

    class AbstractPluginInfoSelector : public std::binary_function<PluginInfo*, PluginInfo*, bool>
    {
    public:
        virtual ~AbstractPluginInfoSelector() = default;
        // True when `candidate` should replace `current` as the choice.
        virtual bool operator()(PluginInfo* current, PluginInfo* candidate) const = 0;
    };
#pragma GCC diagnostic pop

    // Matches a plug-in whose description lists `interfaceId` (exact, case-sensitive, whole text).
    class PluginInterfaceFilter : public AbstractPluginInfoFilter
    {
    public:
        explicit PluginInterfaceFilter(StandardString id)
            : interfaceId(id)
        {}

        bool operator()(PluginInfo* info) const override
        {
            for (auto* node = info->interfaces.head(); node; node = node->next) {
                if (node->element == interfaceId) {
                    return true;
                }
            }
            return false;
        }

        StandardString interfaceId;
    };

    // Prefers the description at the lower address, so the earliest of equals stays chosen.
    class SimplePluginInfoSelector : public AbstractPluginInfoSelector
    {
    public:
        bool operator()(PluginInfo* current, PluginInfo* candidate) const override
        {
            return std::less<PluginInfo*>()(candidate, current);
        }
    };

    PluginContext() = default;
    PluginContext(const PluginContext&) = delete;
    PluginContext& operator=(const PluginContext&) = delete;
    virtual ~PluginContext() = default;

    // Rescans the host's plug-in folder and rebuilds `availablePlugins`.
    virtual int refreshAvailablePlugins() = 0;
    // Instantiates the described plug-in, stores it in `*out` and returns the host's result code.
    virtual int loadPlugin(PluginInfo* info, Plugin** out) = 0;
    // Unloads the libraries of which no plug-in is instantiated any more.
    virtual int unloadUnusedPlugins() = 0;
    // Called by Plugin::release around the deletion of the last reference; `plugin` is an identity only.
    virtual void pluginAboutToBeDeleted(Plugin* plugin) = 0;
    virtual void pluginDeleted(Plugin* plugin) = 0;
    // Runs the deletions that the toolkit deferred, before a library whose code they need goes away.
    virtual void flushDeferredDeletions() = 0;

    // Hands out a retained plug-in that offers the filter's interface: 0 found, 1 `out` null, 3 none,
    // anything else is loadPlugin's own result.
    int findPlugin(Plugin** out, const PluginInterfaceFilter& filter, SimplePluginInfoSelector selector,
                   bool loadIfMissing);

    StandardList<PluginInfo*> availablePlugins;
    StandardList<Plugin*> loadedPlugins;
    void* hostData = nullptr;
    boost::recursive_mutex lock;

private:
    template <class T, class InfoOf>
    static T choose(const std::vector<T>& candidates, const AbstractPluginInfoSelector& selector,
                    InfoOf infoOf)
    {
        T chosen = candidates.front();
        for (std::size_t index = 1; index < candidates.size(); ++index) {
            if (selector(infoOf(chosen), infoOf(candidates[index]))) {
                chosen = candidates[index];
            }
        }
        return chosen;
    }
};

} // namespace Ulvo

#include "Plugin.h"

namespace Ulvo {

inline int PluginContext::findPlugin(Plugin** out, const PluginInterfaceFilter& filter,
                                     SimplePluginInfoSelector selector, bool loadIfMissing)
{
    if (!out) {
        return 1;
    }

    std::vector<Plugin*> matchingPlugins;
    {
        boost::lock_guard<boost::recursive_mutex> guard(lock);
        const std::vector<Plugin*> loaded = loadedPlugins.toVector();
        const PluginInterfaceFilter heldFilter(filter);
        const AbstractPluginInfoFilter& matches = heldFilter;
        for (Plugin* plugin : loaded) {
            if (matches(plugin->pluginInfo())) {
                matchingPlugins.push_back(plugin);
            }
        }
    }

    const AbstractPluginInfoSelector& prefers = selector;
    if (!matchingPlugins.empty()) {
        Plugin* chosen =
            choose(matchingPlugins, prefers, [](Plugin* plugin) { return plugin->pluginInfo(); });
        *out = chosen;
        chosen->retain();
        return 0;
    }
    if (!loadIfMissing) {
        return 3;
    }

    const AbstractPluginInfoFilter& matches = filter;
    std::vector<PluginInfo*> matchingInfos;
    for (PluginInfo* info : availablePlugins.toVector()) {
        if (matches(info)) {
            matchingInfos.push_back(info);
        }
    }
    if (matchingInfos.empty()) {
        return 3;
    }
    return loadPlugin(choose(matchingInfos, prefers, [](PluginInfo* info) { return info; }), out);
}

} // namespace Ulvo
