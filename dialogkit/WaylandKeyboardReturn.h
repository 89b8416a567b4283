#pragma once

#include "KeyboardReturn.h"

struct xdg_activation_token_v1;
struct xdg_activation_token_v1_listener;
struct xdg_activation_v1;

namespace OrbelPlayerX {

// The keyboard given back on Wayland with Qt 5, whose windows cannot ask to be activated there: the dialog
// asks the compositor itself through xdg_activation_v1, with a token for the window that took the focus. KWin
// grants it; GNOME Shell wants the serial of the user's click in the token, which the toolkit keeps to
// itself, but it keeps the keyboard with a dialog it knows is modal anyway (CompositorModality). Elsewhere,
// as KeyboardReturn.
class WaylandKeyboardReturn : public KeyboardReturn
{
public:
    explicit WaylandKeyboardReturn(QDialog* dialog);
    ~WaylandKeyboardReturn() override;

protected:
    void giveBack(QWindow* taker) override;

private:
    static void tokenDone(void* data, xdg_activation_token_v1* token, const char* name);
    static const xdg_activation_token_v1_listener tokenListener;
    void activate(const char* token);

    xdg_activation_v1* m_activation = nullptr;
    bool m_activationLookedFor = false;
    xdg_activation_token_v1* m_pendingToken = nullptr;
};

} // namespace OrbelPlayerX
