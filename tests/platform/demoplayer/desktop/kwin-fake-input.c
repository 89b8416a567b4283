/* Real input through KWin: key presses, pointer moves and clicks from lines on standard input,
 * "key CODE 1|0", "move X Y", "button CODE 1|0", "sync" (answers "ok" once KWin has taken them). */
#include "fake-input-client-protocol.h"

#include <stdio.h>
#include <string.h>
#include <wayland-client.h>

/* Set by global() during the first round trip; stays null when the compositor does not offer the
   interface in a high enough version. */
static struct org_kde_kwin_fake_input* fake_input;

/* Called once for each global the compositor announces. It binds version 4 even when a higher one
   is offered, so the object's behaviour does not change with the compositor. */
static void global(void* data, struct wl_registry* registry, uint32_t name, const char* interface,
                   uint32_t version)
{
    (void)data;
    if (strcmp(interface, org_kde_kwin_fake_input_interface.name) == 0 && version >= 4) {
        fake_input = wl_registry_bind(registry, name, &org_kde_kwin_fake_input_interface, 4);
    }
}

/* The listener needs an entry for this event too; a removed global is ignored. */
static void global_remove(void* data, struct wl_registry* registry, uint32_t name)
{
    (void)data;
    (void)registry;
    (void)name;
}

static const struct wl_registry_listener registry_listener = {global, global_remove};

int main(void)
{
    struct wl_display* display = wl_display_connect(NULL);
    if (!display) {
        fprintf(stderr, "no Wayland display\n");
        return 1;
    }
    struct wl_registry* registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &registry_listener, NULL);
    /* Waits until the compositor has handled the registry request, so global() has seen the
       announced globals before `fake_input` is checked. */
    wl_display_roundtrip(display);
    if (!fake_input) {
        fprintf(stderr, "the compositor offers no org_kde_kwin_fake_input version 4\n");
        return 1;
    }
    /* Comes before any input request, since KWin ignores input from a client that has not
       authenticated. */
    org_kde_kwin_fake_input_authenticate(fake_input, "kesh desktop test", "types and clicks as a user");
    char line[128];
    while (fgets(line, sizeof line, stdin)) {
        unsigned code, state;
        double x, y;
        /* Both numbers must be read for a match, so an incomplete "key 30" falls through to the
           error branch. */
        if (sscanf(line, "key %u %u", &code, &state) == 2) {
            org_kde_kwin_fake_input_keyboard_key(fake_input, code, state);
        } else if (sscanf(line, "button %u %u", &code, &state) == 2) {
            org_kde_kwin_fake_input_button(fake_input, code, state);
        } else if (sscanf(line, "move %lf %lf", &x, &y) == 2) {
            /* Wayland's fixed-point numbers count in steps of 1/256: 10.5 is sent as 2688. */
            org_kde_kwin_fake_input_pointer_motion_absolute(fake_input, wl_fixed_from_double(x),
                                                            wl_fixed_from_double(y));
        } else if (strncmp(line, "sync", 4) == 0) {
            /* The round trip also sends what is queued and returns once the compositor has
               processed it, so "ok" covers the lines before it. */
            if (wl_display_roundtrip(display) < 0) {
                return 1;
            }
            puts("ok");
            /* On a pipe, standard output is fully buffered; without the flush the other side would
               wait for its "ok". */
            fflush(stdout);
            continue;
        } else {
            /* Exit code 2 stands for a line that cannot be read, 1 for a missing or failed
               connection. */
            fprintf(stderr, "not understood: %s", line);
            return 2;
        }
        /* Requests only sit in the client's buffer until flushed, and the next fgets may block for
           long. */
        if (wl_display_flush(display) < 0) {
            return 1;
        }
    }
    wl_display_disconnect(display);
    return 0;
}
