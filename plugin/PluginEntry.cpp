#include "CannotInitializeException.h"
#include "KeshAccountViewPlugin.h"

#include <new>

// The one function the player's plug-in host looks up in this library.
extern "C" Q_DECL_EXPORT int _getPlugin(Ulvo::PluginContext* context, Ulvo::Plugin** out)
{
    if (!out) {
        return 1;
    }
    if (!context) {
        throw OrbelPlayerX::CannotInitializeException();
    }
    try {
        *out = new OrbelPlayerX::KeshAccountViewPlugin(context);
    } catch (const std::bad_alloc&) {
        *out = nullptr;
    }
    return 0;
}
