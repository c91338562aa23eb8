/*
 * Translates single SDL events into calls on the input system. Translate switches on the event
 * type, converts positions with the sizes last given to SetSizes and maps key codes through
 * KeyFromSdl. Two pieces of state link a press to its later moves and release: mouseFingerDown_
 * for the mouse acting as a finger, and fingers_, from SDL's finger ids to small ones. Reset drops
 * both, after which leftover moves and releases of those touches are ignored.
 */
#include "engine/platform/SdlInput.h"

#include <SDL.h>

#include <algorithm>

namespace engine {

void SdlInput::SetSizes(int windowW, int windowH, int pixelW, int pixelH) {
    // Sizes of zero or less are replaced: the window size becomes 1, so ToScreen never divides by
    // zero, and the pixel size falls back to the window's, a scale of 1.
    windowW_ = windowW > 0 ? windowW : 1;
    windowH_ = windowH > 0 ? windowH : 1;
    pixelW_ = pixelW > 0 ? pixelW : windowW_;
    pixelH_ = pixelH > 0 ? pixelH : windowH_;
}

Vector2 SdlInput::ToScreen(float x, float y) const {
    const float sx = static_cast<float>(pixelW_) / static_cast<float>(windowW_);
    const float sy = static_cast<float>(pixelH_) / static_cast<float>(windowH_);
    // SDL measures y from the top, so it is flipped after scaling. In a 1280x720 window with
    // 2560x1440 pixels, (100, 50) becomes (200, 1340).
    return {x * sx, static_cast<float>(pixelH_) - y * sy};
}

int SdlInput::FingerFor(int64_t sdlFinger, bool create) {
    if (auto it = fingers_.find(sdlFinger); it != fingers_.end()) return it->second;
    // Moves and releases pass create = false, so a finger whose press was not seen gets -1 and is
    // skipped.
    if (!create) return -1;
    // Reuse the lowest free id, as phones do.
    int id = 1;
    while (std::any_of(fingers_.begin(), fingers_.end(), [id](const auto& f) { return f.second == id; })) ++id;
    fingers_[sdlFinger] = id;
    return id;
}

void SdlInput::Reset() {
    mouseFingerDown_ = false;
    fingers_.clear();
}

bool SdlInput::Translate(const SDL_Event& e, InputSystem& in, KeyTouchBindings* keyTouches) {
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // The system's auto-repeat is swallowed, so a held key gives one PressKey and its
            // locator is asked just once.
            if (e.key.repeat) return true;
            const KeyCode k = KeyFromSdl(e.key.keysym.sym);
            // An unknown key still returns true: it was an input event, merely one without a
            // KeyCode.
            if (k == KeyCode::None) return true;
            if (e.type == SDL_KEYDOWN) {
                in.PressKey(k);
                if (keyTouches) keyTouches->KeyDown(k, in);
            } else {
                in.ReleaseKey(k);
                if (keyTouches) keyTouches->KeyUp(k, in);
            }
            return true;
        }
        case SDL_MOUSEMOTION: {
            if (e.motion.which == SDL_TOUCH_MOUSEID) return true;  // fingers arrive on their own
            const Vector2 p = ToScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
            // While the mouse acts as a finger, its motion drags that touch and the mouse position
            // is not updated.
            if (mouseFingerDown_)
                in.MoveTouch(kMouseFinger, p);
            else
                in.MoveMouse(p);
            return true;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // Skips mouse events SDL makes up from touches, which would press a second time beside
            // the real finger.
            if (e.button.which == SDL_TOUCH_MOUSEID) return true;
            const Vector2 p = ToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
            const bool down = e.type == SDL_MOUSEBUTTONDOWN;
            int button = e.button.button == SDL_BUTTON_LEFT     ? 0
                         : e.button.button == SDL_BUTTON_RIGHT  ? 1
                         : e.button.button == SDL_BUTTON_MIDDLE ? 2
                                                                : -1;
            // Extra buttons, such as side buttons, are consumed without effect.
            if (button < 0) return true;
            if (button == 0 && mouseAsTouch) {
                // The flag pairs presses with releases: a release that arrives after Reset finds
                // it false and ends nothing.
                if (down && !mouseFingerDown_) {
                    in.BeginTouch(kMouseFinger, p);
                    mouseFingerDown_ = true;
                } else if (!down && mouseFingerDown_) {
                    in.EndTouch(kMouseFinger, p);
                    mouseFingerDown_ = false;
                }
                return true;
            }
            // Move first, so the button changes at the event's own position and not at the last
            // motion's.
            in.MoveMouse(p);
            if (down)
                in.PressMouse(button);
            else
                in.ReleaseMouse(button);
            return true;
        }
        case SDL_TEXTINPUT:
            // Text arrives apart from key events, so typing a letter usually gives both a PressKey
            // and this.
            in.TypeText(e.text.text);
            return true;
        case SDL_MOUSEWHEEL:
            in.ScrollMouse({static_cast<float>(e.wheel.x), static_cast<float>(e.wheel.y)});
            return true;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Finger positions are 0..1 over the window.
            const Vector2 p{e.tfinger.x * static_cast<float>(pixelW_),
                            (1.0f - e.tfinger.y) * static_cast<float>(pixelH_)};
            if (e.type == SDL_FINGERDOWN) {
                in.BeginTouch(FingerFor(e.tfinger.fingerId, true), p);
            } else if (e.type == SDL_FINGERMOTION) {
                const int id = FingerFor(e.tfinger.fingerId, false);
                if (id >= 0) in.MoveTouch(id, p);
            } else {
                const int id = FingerFor(e.tfinger.fingerId, false);
                if (id >= 0) in.EndTouch(id, p);
                // Erased only after the lookup above, which needs the entry; this frees the small
                // id for the next finger.
                fingers_.erase(e.tfinger.fingerId);
            }
            return true;
        }
        default:
            return false;
    }
}

KeyCode SdlInput::KeyFromSdl(int32_t key) {
    // Letters, digits and function keys are mapped by offset: SDLK_c is 2 past SDLK_a and becomes
    // KeyCode::A + 2. This needs KeyCode to keep each of these three runs consecutive and in the
    // same order.
    if (key >= SDLK_a && key <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (key - SDLK_a));
    if (key >= SDLK_0 && key <= SDLK_9) return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (key - SDLK_0));
    if (key >= SDLK_F1 && key <= SDLK_F12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (key - SDLK_F1));
    switch (key) {
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        case SDLK_TAB:
            return KeyCode::Tab;
        // Both Enter keys give the same code, so the game cannot tell them apart.
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return KeyCode::Return;
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return KeyCode::Escape;  // the phone's back key
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_DELETE:
            return KeyCode::Delete;
        case SDLK_INSERT:
            return KeyCode::Insert;
        case SDLK_HOME:
            return KeyCode::Home;
        case SDLK_END:
            return KeyCode::End;
        case SDLK_PAGEUP:
            return KeyCode::PageUp;
        case SDLK_PAGEDOWN:
            return KeyCode::PageDown;
        case SDLK_UP:
            return KeyCode::UpArrow;
        case SDLK_DOWN:
            return KeyCode::DownArrow;
        case SDLK_LEFT:
            return KeyCode::LeftArrow;
        case SDLK_RIGHT:
            return KeyCode::RightArrow;
        case SDLK_LSHIFT:
            return KeyCode::LeftShift;
        case SDLK_RSHIFT:
            return KeyCode::RightShift;
        case SDLK_LCTRL:
            return KeyCode::LeftControl;
        case SDLK_RCTRL:
            return KeyCode::RightControl;
        case SDLK_LALT:
            return KeyCode::LeftAlt;
        case SDLK_RALT:
            return KeyCode::RightAlt;
        case SDLK_PAUSE:
            return KeyCode::Break;
        case SDLK_MENU:
        case SDLK_APPLICATION:
            return KeyCode::Menu;
        // Translate drops None, so a key missing here reaches neither the game nor the key
        // touches.
        default:
            return KeyCode::None;
    }
}

}  // namespace engine
