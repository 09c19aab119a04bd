/*
 * Opens SDL's game controllers and turns their events into button and axis calls on the host.
 * StartPads opens those already plugged in and PassPadEvent those announced later, since SDL
 * reports buttons and sticks only for opened controllers. The host isn't told which controller an
 * event came from, so they all act as one pad.
 */
#include "platform/display/window_pads.h"

#include "platform/game_port.h"

namespace pc::display {
namespace {

int PadButtonOf(uint8_t button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A: return static_cast<int>(PadButton::a);
    case SDL_CONTROLLER_BUTTON_B: return static_cast<int>(PadButton::b);
    case SDL_CONTROLLER_BUTTON_X: return static_cast<int>(PadButton::x);
    case SDL_CONTROLLER_BUTTON_Y: return static_cast<int>(PadButton::y);
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return static_cast<int>(PadButton::up);
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return static_cast<int>(PadButton::down);
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return static_cast<int>(PadButton::left);
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return static_cast<int>(PadButton::right);
    default: return -1;  // the PC's game port has no place for it
  }
}

// Left stick first, horizontal before vertical; the triggers give -1 and are dropped.
int PadAxisOf(uint8_t axis) {
  switch (axis) {
    case SDL_CONTROLLER_AXIS_LEFTX: return 0;
    case SDL_CONTROLLER_AXIS_LEFTY: return 1;
    case SDL_CONTROLLER_AXIS_RIGHTX: return 2;
    case SDL_CONTROLLER_AXIS_RIGHTY: return 3;
    default: return -1;
  }
}

}  // namespace

void StartPads() {
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) return;
  for (int i = 0; i < SDL_NumJoysticks(); ++i) {
    if (SDL_IsGameController(i)) SDL_GameControllerOpen(i);
  }
}

bool PassPadEvent(const SDL_Event& event, Host& host) {
  switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED:
      // In this event which is a device index, as the open call needs; in the other controller
      // events it is an instance id.
      SDL_GameControllerOpen(event.cdevice.which);
      return false;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      const int button = PadButtonOf(event.cbutton.button);
      if (button < 0) return false;
      host.PadButton(button, event.type == SDL_CONTROLLERBUTTONDOWN);
      return true;
    }
    case SDL_CONTROLLERAXISMOTION: {
      const int axis = PadAxisOf(event.caxis.axis);
      if (axis < 0) return false;
      // The value goes on unscaled, in SDL's range of -32768 to 32767.
      host.PadAxis(axis, event.caxis.value);
      return true;
    }
    default:
      return false;
  }
}

}  // namespace pc::display
