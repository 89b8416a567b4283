#include "PluginHold.h"

#include "framework/Plugin.h"

namespace OrbelPlayerX {

PluginHold::PluginHold(Ulvo::Plugin* plugin)
    : m_plugin(plugin)
{
    if (m_plugin) {
        m_plugin->retain();
    }
}

// May delete the plug-in: nothing of it may be touched once a hold on it has ended.
PluginHold::~PluginHold()
{
    if (m_plugin) {
        m_plugin->release();
    }
}

} // namespace OrbelPlayerX
