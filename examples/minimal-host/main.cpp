// minimal-host PLUGIN_FOLDER...
//
// Hosts the account view plug-in as a player does: finds it through the manifests in the plug-in folders (the
// plug-in finds the account services there too), wires the menu, calls startup(), waits for the account
// services' answer and prints the menu state the plug-in set. Exits with 1 when something cannot be had.

#include "ManifestContext.h"

#include "AccountViewInterface.h"
#include "CommonMenuBar.h"
#include "InterfaceIds.h"
#include "MenuInterface.h"
#include "PlayerSetup.h"
#include "StartupInterface.h"
#include "TrovaServicesInterface.h"

#include <QAction>
#include <QApplication>
#include <QEventLoop>
#include <QMetaType>
#include <QTextStream>
#include <QTimer>

#include <string>

namespace {

using OrbelPlayerX::CommonMenuBar;
using OrbelPlayerX::PlayerSetup;
using Services = OrbelPlayerX::TrovaServicesInterface;
namespace InterfaceIds = OrbelPlayerX::InterfaceIds;

QTextStream out(stdout);

// The types that the services' answers carry from their thread, registered under the names the signatures
// use, before any plug-in registers them from code that is unloaded later.
void registerSharedTypes()
{
    qRegisterMetaType<std::string>("std::string");
    qRegisterMetaType<Services::TrovaServicesError>("TrovaServicesInterface::TrovaServicesError");
    qRegisterMetaType<Services::TrovaServiceType>("TrovaServicesInterface::TrovaServiceType");
}

template <class Interface>
Interface* interfaceOf(Ulvo::Plugin* plugin, const Ulvo::StandardString& id)
{
    void* interface = nullptr;
    return plugin->getInterface(id, &interface) == 0 ? static_cast<Interface*>(interface) : nullptr;
}

QString shown(const QAction& item)
{
    return item.isVisible() ? QStringLiteral("shown") : QStringLiteral("hidden");
}

// startup() asks the services for this computer's registration; the answer may come from another thread
// and reaches the plug-in through the event loop, which then shows one of the two menu items.
bool startAndAwaitStatus(OrbelPlayerX::StartupInterface* startup, QAction& registerItem,
                         QAction& deregisterItem)
{
    QEventLoop loop;
    QObject::connect(&registerItem, &QAction::changed, &loop, &QEventLoop::quit);
    QObject::connect(&deregisterItem, &QAction::changed, &loop, &QEventLoop::quit);
    QTimer::singleShot(10000, &loop, [&loop] { loop.exit(1); });
    startup->startup();
    // Services may also answer inside the call.
    return registerItem.isVisible() || deregisterItem.isVisible() || loop.exec() == 0;
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QStringList folders = QCoreApplication::arguments();
    folders.removeFirst();
    if (folders.isEmpty()) {
        QTextStream(stderr) << "usage: minimal-host PLUGIN_FOLDER..." << Qt::endl;
        return 2;
    }
    registerSharedTypes();

    // The player's menu items, hidden until the plug-in knows the registration. The plug-in finds them
    // through the player's utility library by their ids.
    QAction registerItem(QStringLiteral("Register This Computer..."));
    QAction deregisterItem(QStringLiteral("Deregister This Computer..."));
    QAction manageDevicesItem(QStringLiteral("Manage Devices..."));
    registerItem.setVisible(false);
    deregisterItem.setVisible(false);
    PlayerSetup::setMenuAction(CommonMenuBar::RegisterComputerAction, &registerItem);
    PlayerSetup::setMenuAction(CommonMenuBar::DeregisterComputerAction, &deregisterItem);

    ManifestContext context(folders);
    context.refreshAvailablePlugins();
    Ulvo::Plugin* accountView = nullptr;
    const Ulvo::PluginContext::PluginInterfaceFilter filter(InterfaceIds::AccountView);
    if (context.findPlugin(&accountView, filter, {}, true) != 0) {
        QTextStream(stderr) << "minimal-host: no account view plug-in could be loaded" << Qt::endl;
        return 1;
    }
    auto* menu = interfaceOf<OrbelPlayerX::MenuInterface>(accountView, InterfaceIds::Menu);
    auto* startup = interfaceOf<OrbelPlayerX::StartupInterface>(accountView, InterfaceIds::Startup);
    if (!menu || !startup ||
        !interfaceOf<OrbelPlayerX::AccountViewInterface>(accountView, InterfaceIds::AccountView)) {
        QTextStream(stderr) << "minimal-host: the plug-in lacks one of its interfaces" << Qt::endl;
        accountView->release();
        return 1;
    }
    out << "loaded " << QString::fromStdString(accountView->pluginInfo()->identifier.toStdString())
        << Qt::endl;

    // The menu items start the flows, which run modally inside these slots.
    QObject* const plugin = menu->menuObject();
    QObject::connect(&registerItem, SIGNAL(triggered()), plugin, SLOT(registerComputerMenuItemSelected()));
    QObject::connect(&deregisterItem, SIGNAL(triggered()), plugin,
                     SLOT(deregisterComputerMenuItemSelected()));
    QObject::connect(&manageDevicesItem, SIGNAL(triggered()), plugin, SLOT(manageDeviceMenuItemSelected()));

    out << "references before startup(): " << accountView->referenceCount() << Qt::endl;
    const bool answered = startAndAwaitStatus(startup, registerItem, deregisterItem);
    out << "references after the status answer: " << accountView->referenceCount() << Qt::endl;
    out << "menu: " << registerItem.text() << ' ' << shown(registerItem) << ", " << deregisterItem.text()
        << ' ' << shown(deregisterItem) << Qt::endl;

    // The host gives back its one reference; the plug-in is deleted when no status query holds another.
    accountView->release();
    context.unloadUnusedPlugins();
    if (!answered) {
        QTextStream(stderr) << "minimal-host: the account services did not answer the status query"
                            << Qt::endl;
    }
    return answered ? 0 : 1;
}
