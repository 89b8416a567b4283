#pragma once

namespace Ulvo {
class Plugin;
}

namespace OrbelPlayerX {

// One reference on a plug-in for as long as the hold lives; none when the plug-in is null. A plug-in holds
// itself across every modal loop it runs, so that a host's last release() from inside the loop deletes it
// only once the loop, and the code that called it, have returned.
class PluginHold
{
public:
    explicit PluginHold(Ulvo::Plugin* plugin);
    ~PluginHold();
    PluginHold(const PluginHold&) = delete;
    PluginHold& operator=(const PluginHold&) = delete;

private:
    Ulvo::Plugin* const m_plugin;
};

} // namespace OrbelPlayerX
