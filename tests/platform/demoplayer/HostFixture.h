#pragma once

#include "AccountStore.h"
#include "ActivityLog.h"
#include "DemoPluginContext.h"
#include "HostSettings.h"
#include "PageCatcher.h"
#include "PlayerHost.h"
#include "PlayerMenu.h"

#include <QAction>
#include <QStringList>
#include <QTemporaryDir>

// The demo player's host as the player runs it, on a fresh account file and with a menu of its own, for
// tests that go through the real plug-in libraries.
class HostFixture
{
public:
    explicit HostFixture(const QString& pluginFolder);
    HostFixture();
    ~HostFixture();

    void addAccount(const QString& email, const QString& password, int maxPlayers = 5, int otherPlayers = 0);
    bool start(QString* error = nullptr);
    // Waits until the account view holds only the host's reference: every status query it asked for has
    // been answered.
    bool settle();

    DemoPlayer::PlayerMenu menu() { return {&registerItem, &deregisterItem, &manageDevicesItem}; }
    // "register shown, deregister hidden" and the like.
    QString menuState() const;
    int accountViewReferences() const;
    // The log lines from `source` since the last mark, without the source.
    QStringList linesFrom(const QString& source) const;
    void mark() { firstLine = log.lines().size(); }
    QString registeredEmail();
    // What a shut-down should have removed and has not: plug-ins, loaded libraries, top-level widgets.
    QStringList leftBehind() const;

    QTemporaryDir folder;
    QString accountFile;
    DemoPlayer::HostSettings settings;
    DemoPlayer::ActivityLog log;
    DemoPlayer::DemoPluginContext context;
    DemoPlayer::PlayerHost host;
    DemoPlayer::PageCatcher pages;
    QAction registerItem{QStringLiteral("Register this computer")};
    QAction deregisterItem{QStringLiteral("Deregister this computer")};
    QAction manageDevicesItem{QStringLiteral("Manage devices")};
    OrbelPlayerX::AccountStore store;

private:
    int firstLine = 0;
};
