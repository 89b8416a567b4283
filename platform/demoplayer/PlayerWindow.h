#pragma once

#include "PlayerMenu.h"

#include <QMainWindow>

class QLabel;
class QPlainTextEdit;

namespace DemoPlayer {

class ActivityLog;
class PlayerHost;

// The player's main window, as far as the account view is concerned: an Account menu with the register,
// deregister and manage-devices items, a status line with this computer's registration and a log panel.
class PlayerWindow : public QMainWindow
{
    Q_OBJECT

public:
    PlayerWindow(PlayerHost& host, ActivityLog& log);

    PlayerMenu menu() const { return m_menu; }
    QString statusText() const;

private:
    void buildMenus();
    void showRegistration();

    PlayerHost& m_host;
    PlayerMenu m_menu;
    QLabel* m_status = nullptr;
    QPlainTextEdit* m_log = nullptr;
};

} // namespace DemoPlayer
