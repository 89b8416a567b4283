/*
 * Gives the keyboard back in two steps: giveBack asks the compositor for an activation token, and
 * tokenDone, called when the token's name arrives, has activate use it on the dialog's surface.
 * The activation object is bound at the first request and kept until destruction, while each token
 * is destroyed once used.
 */
#include "WaylandKeyboardReturn.h"

#include "WaylandNative.h"
#include "xdg-activation-v1-client-protocol.h"

#include <QWindow>

namespace OrbelPlayerX {

const xdg_activation_token_v1_listener WaylandKeyboardReturn::tokenListener = {
    &WaylandKeyboardReturn::tokenDone};

WaylandKeyboardReturn::WaylandKeyboardReturn(QDialog* dialog)
    : KeyboardReturn(dialog)
{}

WaylandKeyboardReturn::~WaylandKeyboardReturn()
{
    // Without a connection left, the proxies went with it.
    if (!WaylandNative::display()) {
        return;
    }
    // A pending token's listener holds this object as its data, so the token must not outlive it.
    if (m_pendingToken) {
        xdg_activation_token_v1_destroy(m_pendingToken);
    }
    if (m_activation) {
        xdg_activation_v1_destroy(m_activation);
    }
}

void WaylandKeyboardReturn::giveBack(QWindow* taker)
{
    if (!WaylandNative::display()) {
        KeyboardReturn::giveBack(taker);
        return;
    }
    // The flag marks the lookup as done even when it yields null, so a compositor without the
    // interface is not asked again at each call.
    if (!m_activationLookedFor) {
        m_activationLookedFor = true;
        m_activation =
            static_cast<xdg_activation_v1*>(WaylandNative::bind(&xdg_activation_v1_interface, 1, 1));
    }
    // One token at a time: a call made while one is pending adds no request.
    if (!m_activation || m_pendingToken) {
        return;
    }
    m_pendingToken = xdg_activation_v1_get_activation_token(m_activation);
    if (wl_surface* const from = WaylandNative::surface(taker)) {
        xdg_activation_token_v1_set_surface(m_pendingToken, from);
    }
    xdg_activation_token_v1_add_listener(m_pendingToken, &tokenListener, this);
    xdg_activation_token_v1_commit(m_pendingToken);
}

void WaylandKeyboardReturn::tokenDone(void* data, xdg_activation_token_v1* token, const char* name)
{
    WaylandKeyboardReturn* const self = static_cast<WaylandKeyboardReturn*>(data);
    self->activate(name);
    // Destroyed only after its name is used; the null then lets the next giveBack ask again.
    xdg_activation_token_v1_destroy(token);
    self->m_pendingToken = nullptr;
}

// The dialog may have closed while the compositor made the token; then there is nothing to activate.
void WaylandKeyboardReturn::activate(const char* token)
{
    if (wl_surface* const surface = WaylandNative::surface(dialogWindow())) {
        xdg_activation_v1_activate(m_activation, token, surface);
    }
}

} // namespace OrbelPlayerX
