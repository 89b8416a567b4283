#pragma once

#include "StandardList.h"
#include "StandardString.h"

namespace Ulvo {

// The host's description of one plug-in. The library reads only `interfaces`.
class PluginInfo
{
public:
    StandardString identifier;
    StandardString libraryPath;
    StandardList<StandardString> interfaces;
};

} // namespace Ulvo
