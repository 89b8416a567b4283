#include "Wiring.h"

#include "CannotInitializeException.h"
#include "InterfaceIds.h"
#include "TrovaServicesInterface.h"
#include "framework/Plugin.h"
#include "framework/PluginContext.h"

#include <QByteArray>
#include <QHash>
#include <QObject>

#include <utility>

namespace OrbelPlayerX {
namespace Wiring {
namespace {

const char* const ServiceFailureSignal = SIGNAL(serviceCallComplete(
    TrovaServicesInterface::TrovaServiceType, TrovaServicesInterface::TrovaServicesError, std::string, int));
const char* const ServiceFailureSlot = SLOT(serviceFailure(
    TrovaServicesInterface::TrovaServiceType, TrovaServicesInterface::TrovaServicesError, std::string, int));

// The toolkit normalizes a signature that is not, such as these with their spaces, at every connection it
// makes with it; each is normalized once here, known by its text. The plug-in connects on the thread that
// runs it.
const char* normalized(const char* signature)
{
    static QHash<QByteArray, QByteArray> known;
    // Looked up in place; only a signature met for the first time is copied.
    auto found = known.constFind(QByteArray::fromRawData(signature, int(qstrlen(signature))));
    if (found == known.constEnd()) {
        found = known.insert(QByteArray(signature),
                             signature[0] + QMetaObject::normalizedSignature(signature + 1));
    }
    return found->constData();
}

QMetaObject::Connection connectNormalized(const QObject* sender, const char* signal, const QObject* receiver,
                                          const char* method)
{
    return QObject::connect(sender, normalized(signal), receiver, normalized(method));
}

} // namespace

QMetaObject::Connection connectOrThrow(const QObject* sender, const char* signal, const QObject* receiver,
                                       const char* method)
{
    QMetaObject::Connection connection = connectNormalized(sender, signal, receiver, method);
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
    if (!services || !connectNormalized(services, ServiceFailureSignal, receiver, ServiceFailureSlot)) {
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
