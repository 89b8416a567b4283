#pragma once

class QObject;

namespace OrbelPlayerX {

class MenuInterface
{
public:
    virtual ~MenuInterface() = default;

    // The object whose slots the player's menu items invoke and whose signals the player hears.
    virtual QObject* menuObject() = 0;
};

} // namespace OrbelPlayerX
