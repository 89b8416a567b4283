/*
 * Exports the C entry point through which a host obtains the plug-in.
 */
#include "SkeletonServices.h"

#include <new>

extern "C" Q_DECL_EXPORT int _getPlugin(Ulvo::PluginContext* context, Ulvo::Plugin** out)
{
    if (!out || !context) {
        return 1;
    }
    *out = new (std::nothrow) SkeletonServices(context);
    return 0;
}
