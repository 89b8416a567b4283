#include "WaylandNative.h"

#include <QGuiApplication>
#include <QWindow>
#include <qpa/qplatformnativeinterface.h>

#include <wayland-client.h>

#include <algorithm>
#include <cstring>

namespace OrbelPlayerX {
namespace WaylandNative {
namespace {

struct Offer
{
    const char* interface;
    uint32_t name = 0;
    uint32_t version = 0;
};

void announce(void* data, wl_registry*, uint32_t name, const char* interface, uint32_t version)
{
    Offer* const offer = static_cast<Offer*>(data);
    if (std::strcmp(interface, offer->interface) == 0) {
        offer->name = name;
        offer->version = version;
    }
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
// offers of one interface.
struct Registry
{
    explicit Registry(const char* interface)
        : offer{interface}
    {
        if (!connection) {
            return;
        }
        queue = wl_display_create_queue(connection);
        wl_display* const wrapper = static_cast<wl_display*>(wl_proxy_create_wrapper(connection));
        wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(wrapper), queue);
        registry = wl_display_get_registry(wrapper);
        wl_proxy_wrapper_destroy(wrapper);
        wl_registry_add_listener(registry, &registryListener, &offer);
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
    Offer offer;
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

bool offers(const char* interface)
{
    return Registry(interface).offer.name != 0;
}

void* bind(const wl_interface* interface, uint32_t leastVersion, uint32_t version)
{
    Registry registry(interface->name);
    const Offer& offer = registry.offer;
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
