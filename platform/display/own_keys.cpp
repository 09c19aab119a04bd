/*
 * Matches a key press against the window's own combinations in turn, the first match winning.
 * Extra modifiers don't matter: Ctrl+Shift+F5 still gives screenshot, and left or right Ctrl
 * serves.
 */
#include "platform/display/own_keys.h"

namespace pc::display {

WindowKey WindowKeyOf(SDL_Keycode key, Uint16 modifiers) {
  const bool alt = (modifiers & KMOD_ALT) != 0;
  const bool ctrl = (modifiers & KMOD_CTRL) != 0;
  if (key == SDLK_F11 || (alt && (key == SDLK_RETURN || key == SDLK_KP_ENTER))) return WindowKey::fullscreen;
  if (ctrl && key == SDLK_F5) return WindowKey::screenshot;
  if (ctrl && key == SDLK_F6) return WindowKey::record;
  if (ctrl && key == SDLK_F7) return WindowKey::record_sound;
  if (ctrl && key == SDLK_F10) return WindowKey::release_mouse;
  return WindowKey::none;
}

}  // namespace pc::display
