#include "TrovaServicesPlugin.h"

#include <exception>

// The one function the host looks up in this library.
extern "C" Q_DECL_EXPORT int _getPlugin(Ulvo::PluginContext* context, Ulvo::Plugin** out)
{
    if (!out || !context) {
        return 1;
    }
    // Without memory or a thread for the worker the host gets no plug-in, as when memory runs out.
    try {
        *out = new OrbelPlayerX::TrovaServicesPlugin(context);
    } catch (const std::exception&) {
        *out = nullptr;
    }
    return 0;
}
