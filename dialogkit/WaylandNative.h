#pragma once

#include <cstdint>

class QWindow;
struct wl_display;
struct wl_interface;
struct wl_surface;

namespace OrbelPlayerX {

// The toolkit's own connection to a Wayland compositor and the surfaces it shows windows with, for requests
// of protocols the toolkit does not speak. Qt 5.15 and 6.4 hand them out only through their platform
// abstraction.
namespace WaylandNative {

// The application's connection to its compositor, or null where it does not run on Wayland.
wl_display* display();

// The surface `window` is shown with now, or null. The toolkit makes a new one at each showing.
wl_surface* surface(QWindow* window);

// Whether the compositor offers a global object of the interface named `interface`, at `leastVersion` or
// later, as it did when first asked on this connection.
bool offers(const char* interface, uint32_t leastVersion = 1);

// The compositor's global object of `interface`, bound at its version or `version`, whichever is lower, or
// null where the compositor offers none of at least `leastVersion`. Its events go where the toolkit's go.
void* bind(const wl_interface* interface, uint32_t leastVersion, uint32_t version);

} // namespace WaylandNative
} // namespace OrbelPlayerX
