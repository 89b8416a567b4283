#include "CompositorModality.h"

#include "WaylandNative.h"
#include "gtk-shell-client-protocol.h"

#include <QDialog>
#include <QEvent>

namespace OrbelPlayerX {
namespace {

// The first version with a destructor for a surface's extension, which is let go as soon as it has spoken:
// mutter takes every request to it for a crash once the toolkit has destroyed the surface, at the next
// hiding.
const uint32_t releasableVersion = 4;

} // namespace

CompositorModality::CompositorModality(QDialog* dialog)
    : QObject(dialog)
    , m_dialog(dialog)
{
    if (!WaylandNative::display()) {
        return;
    }
    // Without this global the toolkit decorates its windows itself.
    if (!WaylandNative::offers("zxdg_decoration_manager_v1")) {
        dialog->setWindowFlag(Qt::FramelessWindowHint);
    }
    if (WaylandNative::offers(gtk_shell1_interface.name, releasableVersion)) {
        dialog->installEventFilter(this);
    }
}

CompositorModality::~CompositorModality()
{
    // Without a connection left, the proxy went with it.
    if (m_shell && WaylandNative::display()) {
        gtk_shell1_destroy(m_shell);
    }
}

bool CompositorModality::eventFilter(QObject* watched, QEvent* event)
{
    // Sent once show() has made the window's surface, given it its role and parent and committed it, before
    // its first picture: the compositor places a modal dialog over its parent as it maps it. A surface told
    // before it has a role is taken for a plain window; one told after it is mapped stays where it was put.
    if (watched == m_dialog && event->type() == QEvent::ShowToParent) {
        declareModal();
    }
    return false;
}

// The shell is bound at the first showing, not as the plug-in loads and builds its dialogs.
void CompositorModality::declareModal()
{
    if (!m_shell) {
        m_shell = static_cast<gtk_shell1*>(
            WaylandNative::bind(&gtk_shell1_interface, releasableVersion, releasableVersion));
    }
    wl_surface* const surface = WaylandNative::surface(m_dialog->windowHandle());
    if (!m_shell || !surface) {
        return;
    }
    // The window keeps the type the request gave it for as long as it is mapped.
    gtk_surface1* const extension = gtk_shell1_get_gtk_surface(m_shell, surface);
    gtk_surface1_set_modal(extension);
    gtk_surface1_release(extension);
}

} // namespace OrbelPlayerX
