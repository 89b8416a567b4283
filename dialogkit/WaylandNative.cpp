#include "WaylandNative.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QHash>
#include <QWindow>
#include <qpa/qplatformnativeinterface.h>

#include <wayland-client.h>

#include <algorithm>

namespace OrbelPlayerX {
namespace WaylandNative {
namespace {

struct Offer
{
    uint32_t name = 0;
    uint32_t version = 0;
};

using Offers = QHash<QByteArray, Offer>;

void announce(void* data, wl_registry*, uint32_t name, const char* interface, uint32_t version)
{
    static_cast<Offers*>(data)->insert(interface, Offer{name, version});
}

void withdraw(void*, wl_registry*, uint32_t) {}

const wl_registry_listener registryListener = {announce, withdraw};

QPlatformNativeInterface* native()
{
    if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
        return nullptr;
    }
    return QGuiApplication::platformNativeInterface();
}

// The compositor's registry, answering on a queue of its own so that waiting for it dispatches none of the
// toolkit's events here (the toolkit may read the connection on another thread meanwhile), with what it
// offers.
struct Registry
{
    Registry()
    {
        if (!connection) {
            return;
        }
        queue = wl_display_create_queue(connection);
        wl_display* const wrapper = static_cast<wl_display*>(wl_proxy_create_wrapper(connection));
        wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(wrapper), queue);
        registry = wl_display_get_registry(wrapper);
        wl_proxy_wrapper_destroy(wrapper);
        wl_registry_add_listener(registry, &registryListener, &offers);
        roundtrip();
    }

    ~Registry()
    {
        if (registry) {
            wl_registry_destroy(registry);
            wl_event_queue_destroy(queue);
        }
    }

    Registry(const Registry&) = delete;
    Registry& operator=(const Registry&) = delete;

    void roundtrip() { wl_display_roundtrip_queue(connection, queue); }

    wl_display* const connection = display();
    wl_event_queue* queue = nullptr;
    wl_registry* registry = nullptr;
    Offers offers;
};

} // namespace

wl_display* display()
{
    QPlatformNativeInterface* const platform = native();
    return platform ? static_cast<wl_display*>(platform->nativeResourceForIntegration("wl_display"))
                    : nullptr;
}

wl_surface* surface(QWindow* window)
{
    QPlatformNativeInterface* const platform = native();
    if (!platform || !window || !window->handle()) {
        return nullptr;
    }
    return static_cast<wl_surface*>(platform->nativeResourceForWindow("surface", window));
}

// A compositor's features do not come and go while a connection lasts: they are asked for once, not for
// every dialog the plug-in builds as it loads.
bool offers(const char* interface, uint32_t leastVersion)
{
    static wl_display* askedOf = nullptr;
    static Offers offered;
    if (display() != askedOf) {
        Registry registry;
        askedOf = registry.connection;
        offered = registry.offers;
    }
    return offered.value(interface).version >= std::max(leastVersion, 1u);
}

void* bind(const wl_interface* interface, uint32_t leastVersion, uint32_t version)
{
    Registry registry;
    const Offer offer = registry.offers.value(interface->name);
    if (offer.name == 0 || offer.version < leastVersion) {
        return nullptr;
    }
    void* const bound =
        wl_registry_bind(registry.registry, offer.name, interface, std::min(offer.version, version));
    // What the compositor sends as it binds comes on the registry's queue too.
    registry.roundtrip();
    wl_proxy_set_queue(static_cast<wl_proxy*>(bound), nullptr);
    return bound;
}

} // namespace WaylandNative
} // namespace OrbelPlayerX
