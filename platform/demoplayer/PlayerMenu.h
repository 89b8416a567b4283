#pragma once

class QAction;

namespace DemoPlayer {

// The player's Account menu items that the account view drives; the host does not own them.
struct PlayerMenu
{
    QAction* registerItem = nullptr;
    QAction* deregisterItem = nullptr;
    QAction* manageDevicesItem = nullptr;
};

} // namespace DemoPlayer
