#include "Wiring.h"

#include "CannotInitializeException.h"
#include "InterfaceIds.h"
#include "TrovaServicesInterface.h"
#include "framework/Plugin.h"
#include "framework/PluginContext.h"

#include <utility>

namespace OrbelPlayerX {
namespace Wiring {
namespace {

const char* const ServiceFailureSignal = SIGNAL(serviceCallComplete(
    TrovaServicesInterface::TrovaServiceType, TrovaServicesInterface::TrovaServicesError, std::string, int));
const char* const ServiceFailureSlot = SLOT(serviceFailure(
    TrovaServicesInterface::TrovaServiceType, TrovaServicesInterface::TrovaServicesError, std::string, int));

} // namespace

QMetaObject::Connection connectOrThrow(const QObject* sender, const char* signal, const QObject* receiver,
                                       const char* method)
{
    QMetaObject::Connection connection = QObject::connect(sender, signal, receiver, method);
    if (!connection) {
        throw CannotInitializeException();
    }
    return connection;
}

void acquireTrovaServices(Ulvo::PluginContext* context, const QObject* receiver,
                          Ulvo::Plugin*& servicesPlugin, TrovaServicesInterface*& services)
{
    servicesPlugin = nullptr;
    services = nullptr;
    if (!context) {
        throw CannotInitializeException();
    }
    context->findPlugin(&servicesPlugin,
                        Ulvo::PluginContext::PluginInterfaceFilter(InterfaceIds::TrovaServices),
                        Ulvo::PluginContext::SimplePluginInfoSelector(), true);
    if (!servicesPlugin) {
        throw CannotInitializeException();
    }
    void* offered = nullptr;
    servicesPlugin->getInterface(InterfaceIds::TrovaServices, &offered);
    services = static_cast<TrovaServicesInterface*>(offered);
    if (!services || !QObject::connect(services, ServiceFailureSignal, receiver, ServiceFailureSlot)) {
        releaseTrovaServices(servicesPlugin, services);
        throw CannotInitializeException();
    }
}

void releaseTrovaServices(Ulvo::Plugin*& servicesPlugin, TrovaServicesInterface*& services)
{
    services = nullptr;
    if (servicesPlugin) {
        std::exchange(servicesPlugin, nullptr)->release();
    }
}

} // namespace Wiring
} // namespace OrbelPlayerX
