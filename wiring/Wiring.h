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

// `signal` and `method` are made with SIGNAL() and SLOT(): each is normalized once, the first time it is
// connected, and known by its text after that.
QMetaObject::Connection connectOrThrow(const QObject* sender, const char* signal, const QObject* receiver,
                                       const char* method);

// Finds (loading it if needed) the account-services plug-in through `context`, takes one reference on it and
// connects its failure report to the slot serviceFailure(TrovaServiceType, TrovaServicesError, std::string,
// int) of `receiver`. On failure nothing is kept: both outputs stay null and no reference is held.
void acquireTrovaServices(Ulvo::PluginContext* context, const QObject* receiver,
                          Ulvo::Plugin*& servicesPlugin, TrovaServicesInterface*& services);

// Gives back the reference taken by acquireTrovaServices, if any, and forgets both pointers.
void releaseTrovaServices(Ulvo::Plugin*& servicesPlugin, TrovaServicesInterface*& services);

} // namespace Wiring
} // namespace OrbelPlayerX
