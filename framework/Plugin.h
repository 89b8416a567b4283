#pragma once

#include <cstdint>

namespace Ulvo {

class PluginContext;
class PluginInfo;
class StandardString;

// The framework's reference-counted plug-in. The host holds plug-ins through this base and asks each for
// further interfaces by identifier. The count is a plain integer: retain and release belong to one thread.
class Plugin
{
public:
    explicit Plugin(PluginContext* context)
        : m_context(context)
    {}
    Plugin(const Plugin&) = delete;
    Plugin& operator=(const Plugin&) = delete;

    virtual ~Plugin() = default;

    virtual int retain() { return ++m_referenceCount; }

    // Deletes the object when the last reference goes, between the context's two notifications.
    virtual int release();

    virtual int referenceCount() { return m_referenceCount; }
    virtual PluginInfo* pluginInfo() { return m_pluginInfo; }
    virtual PluginContext* context() { return m_context; }

    // 0 when `id` is offered (the interface is stored in `*out`), 3 when it is not (`*out` is null).
    virtual int getInterface(const StandardString& id, void** out) = 0;

    // Only the host describes a plug-in; the plug-in itself never calls this.
    void setPluginInfo(PluginInfo* info) { m_pluginInfo = info; }

private:
    std::int32_t m_referenceCount = 1;
    PluginContext* m_context;
    PluginInfo* m_pluginInfo = nullptr;
};

} // namespace Ulvo

#include "PluginContext.h"

namespace Ulvo {

inline int Plugin::release()
{
    const std::int32_t remaining = --m_referenceCount;
    if (remaining == 0) {
        PluginContext* const notified = m_context;
        Plugin* const identity = this;
        notified->pluginAboutToBeDeleted(identity);
        delete this;
        notified->pluginDeleted(identity);
    }
    return remaining;
}

} // namespace Ulvo
