/*
 * Builds the demo player's main window: the menus, the activity log in the middle and the
 * registration state in the status bar. Both displays are filled once on construction and
 * afterwards follow signals, the log through lineAdded and the status through servicesAnswered.
 */
#include "PlayerWindow.h"

#include "ActivityLog.h"
#include "PlayerHost.h"

#include <QAction>
#include <QApplication>
#include <QFontDatabase>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QStatusBar>

namespace DemoPlayer {

PlayerWindow::PlayerWindow(PlayerHost& host, ActivityLog& log)
    : m_host(host)
{
    setWindowTitle(tr("Orbel Player (demo)"));
    buildMenus();

    m_log = new QPlainTextEdit(this);
    m_log->setObjectName(QStringLiteral("ActivityLog"));
    m_log->setReadOnly(true);
    m_log->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    m_log->setPlaceholderText(tr("Service calls and answers, plug-in signals and opened pages appear here."));
    setCentralWidget(m_log);
    // Lines logged before the window existed are copied first; connecting only afterwards means
    // each of them appears once.
    for (const QString& line : log.lines()) {
        m_log->appendPlainText(line);
    }
    connect(&log, &ActivityLog::lineAdded, m_log, &QPlainTextEdit::appendPlainText);

    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("RegistrationStatus"));
    statusBar()->addWidget(m_status, 1);
    connect(&m_host, &PlayerHost::servicesAnswered, this, &PlayerWindow::showRegistration);
    // Fetched once by hand, since the label would otherwise stay empty until the next answer from
    // the services.
    showRegistration();

    resize(820, 480);
}

void PlayerWindow::buildMenus()
{
    QMenu* const file = menuBar()->addMenu(tr("&File"));
    QAction* const quit = file->addAction(tr("&Quit"), this, &QWidget::close);
    quit->setShortcut(QKeySequence::Quit);

    QMenu* const account = menuBar()->addMenu(tr("&Account"));
    account->setObjectName(QStringLiteral("AccountMenu"));
    // Unlike Quit, the Account items get no handler here: PlayerHost::connectMenuItem() ties the
    // items it is given to the account view's slots.
    m_menu.registerItem = account->addAction(tr("&Register This Computer..."));
    m_menu.registerItem->setObjectName(QStringLiteral("RegisterComputerItem"));
    m_menu.deregisterItem = account->addAction(tr("&Deregister This Computer..."));
    m_menu.deregisterItem->setObjectName(QStringLiteral("DeregisterComputerItem"));
    // Until the account view knows better, the player offers to register.
    m_menu.deregisterItem->setVisible(false);
    account->addSeparator();
    m_menu.manageDevicesItem = account->addAction(tr("&Manage Devices..."));
    m_menu.manageDevicesItem->setObjectName(QStringLiteral("ManageDevicesItem"));
}

void PlayerWindow::showRegistration()
{
    const QString summary = m_host.registrationSummary();
    // The host also returns an empty summary while its services are not loaded, so one test covers
    // the time before a start and after a shut-down.
    m_status->setText(summary.isEmpty() ? tr("Account services not started") : summary);
}

QString PlayerWindow::statusText() const
{
    return m_status->text();
}

} // namespace DemoPlayer
