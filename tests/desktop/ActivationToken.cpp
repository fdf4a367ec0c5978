// Asks the Wayland compositor for an activation token, as a launcher does for the
// program it starts, and prints it: the token a later start of Quodra passes on.

#include "xdg-activation-v1-client-protocol.h"

#include <wayland-client.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

// Shared by the listeners through their user-data pointer: Global sets Activation during the first
// roundtrip, and TokenDone later sets Token and Done.
struct State
{
    xdg_activation_v1 *Activation = nullptr;
    std::string Token;
    bool Done = false;
};

// Binds xdg_activation_v1 at version 1 when the registry announces it and ignores every other
// global, so Activation stays null if the compositor lacks it.
void Global(void *aData, wl_registry *aRegistry, uint32_t aName, const char *aInterface, uint32_t)
{
    auto *state = static_cast<State *>(aData);
    if (std::strcmp(aInterface, xdg_activation_v1_interface.name) == 0)
        state->Activation = static_cast<xdg_activation_v1 *>(
            wl_registry_bind(aRegistry, aName, &xdg_activation_v1_interface, 1));
}

// Does nothing, but wl_registry_listener needs both handlers filled in.
void GlobalRemove(void *, wl_registry *, uint32_t) {}

void TokenDone(void *aData, xdg_activation_token_v1 *, const char *aToken)
{
    auto *state = static_cast<State *>(aData);
    state->Token = aToken;
    state->Done = true;
}

} // namespace

int main()
{
    wl_display *display = wl_display_connect(nullptr);
    if (!display) {
        std::fprintf(stderr, "no Wayland display\n");
        return 1;
    }
    State state;
    static const wl_registry_listener registryListener{Global, GlobalRemove};
    wl_registry *registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &registryListener, &state);
    // One roundtrip makes the compositor send its globals, so Global has run for each of them
    // before Activation is checked.
    wl_display_roundtrip(display);
    if (!state.Activation) {
        std::fprintf(stderr, "the compositor offers no xdg_activation_v1\n");
        return 1;
    }
    static const xdg_activation_token_v1_listener tokenListener{TokenDone};
    xdg_activation_token_v1 *token = xdg_activation_v1_get_activation_token(state.Activation);
    xdg_activation_token_v1_add_listener(token, &tokenListener, &state);
    xdg_activation_token_v1_commit(token);
    // Waits until TokenDone fires; if wl_display_dispatch fails with -1, the loop ends with Done
    // still false, and main returns 1 after teardown without printing anything.
    while (!state.Done && wl_display_dispatch(display) != -1) {
    }
    xdg_activation_token_v1_destroy(token);
    xdg_activation_v1_destroy(state.Activation);
    wl_registry_destroy(registry);
    wl_display_disconnect(display);
    if (!state.Done)
        return 1;
    std::printf("%s\n", state.Token.c_str());
    return 0;
}
