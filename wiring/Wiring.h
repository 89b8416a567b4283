#pragma once

#include <QMetaObject>

class QObject;

namespace Ulvo {
class Plugin;
class PluginContext;
} // namespace Ulvo

namespace OrbelPlayerX {

class TrovaServicesInterface;

// The plug-in's wiring steps; each throws CannotInitializeException when what it needs cannot be had.
namespace Wiring {

// The failure report of the account services and the slot signature every receiver of it declares.
extern const char* const ServiceFailureSignal;
extern const char* const ServiceFailureSlot;

QMetaObject::Connection connectOrThrow(const QObject* sender, const char* signal, const QObject* receiver,
                                       const char* method);

// Finds (loading it if needed) the account-services plug-in through `context` and takes one reference on it.
// On failure nothing is kept: both outputs stay null and no reference is held.
void acquireTrovaServices(Ulvo::PluginContext* context, Ulvo::Plugin*& servicesPlugin,
                          TrovaServicesInterface*& services);

// Gives back the reference taken by acquireTrovaServices, if any, and forgets both pointers.
void releaseTrovaServices(Ulvo::Plugin*& servicesPlugin, TrovaServicesInterface*& services);

} // namespace Wiring
} // namespace OrbelPlayerX
