#pragma once

namespace OrbelPlayerX {

class StartupInterface
{
public:
    virtual ~StartupInterface() = default;

    // Called once by the player after it has obtained the plug-in's interfaces.
    virtual void startup() = 0;
};

} // namespace OrbelPlayerX
