/*
 * Runs a real SDL window with synthetic events and checks what the engine's window, screen, input
 * and application calls report. Events are queued first and take effect when Frame() runs, which
 * also returns whether the loop should go on. Input and focus tests are tables whose steps share
 * one window, so held keys, touches and focus carry over and the order of the steps matters. Calls
 * made directly on the window or screen are instead checked at once, without a frame in between.
 */
#include <epoxy/gl.h>

#include <cstdlib>
#include <functional>
#include <vector>

#include "engine/core/GameObject.h"
#include "support/WindowFixture.h"

using engine::Input;
using engine::KeyCode;
using engine::Screen;
using engine::TouchPhase;
using engine::Vector2;
using engine::Vector3;

namespace {

using testsupport::WindowTest;

TEST_F(WindowTest, OpensWithACoreContextPresentsAndCloses) {
    EXPECT_EQ(engine::Window::Main(), window);
    EXPECT_EQ(window->Title(), "Ulorra");
    EXPECT_EQ(Screen::Width(), window->DrawableWidth());
    EXPECT_EQ(Screen::Height(), window->DrawableHeight());
    // Screen sizes are in drawable pixels, not window units: at a pixel scale of 2, a width of 640
    // would read 1280.
    EXPECT_EQ(Screen::Width(), static_cast<int>(640 * window->PixelScale()));
    // The version is coded as ten times the major number plus the minor, so 33 means OpenGL 3.3.
    EXPECT_GE(epoxy_gl_version(), 33);
    GLint profile = 0;
    glGetIntegerv(GL_CONTEXT_PROFILE_MASK, &profile);
    EXPECT_NE(profile & GL_CONTEXT_CORE_PROFILE_BIT, 0);

    // After each frame is shown the back buffer starts over in the clear colour.
    window->SetClearColor({1.0f, 0.0f, 0.0f, 1.0f});
    Frame();
    unsigned char pixel[4] = {};
    // Read after the frame was presented, so red here comes from the clear that prepares the next
    // frame.
    glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    EXPECT_EQ(pixel[0], 255);
    EXPECT_EQ(pixel[1], 0);

    std::string error;
    EXPECT_EQ(engine::Window::Open({}, error), window) << "one window per runtime";
    engine::Window::Close();
    EXPECT_EQ(engine::Window::Main(), nullptr);
    EXPECT_TRUE(Frame()) << "the frame loop goes on without a window";
    // Close() leaves the fixture's pointer stale, so it has to take the new window before anything
    // uses it again.
    window = engine::Window::Open({}, error);
    ASSERT_NE(window, nullptr) << "a window opens again after one closed: " << error;
    EXPECT_TRUE(Frame());
}

// A plain TEST, because the driver name must be changed before the runtime is created and the
// window opened; the test therefore creates and shuts down the runtime itself.
TEST(WindowOpen, FailsWithOneLineWhenNoDisplayCanBeOpened) {
    const char* was = std::getenv("SDL_VIDEODRIVER");
    // Copied before setenv, which may invalidate the pointer that getenv returned.
    std::string saved = was != nullptr ? was : "";
    setenv("SDL_VIDEODRIVER", "no-such-display", 1);
    engine::LogCapture log;
    engine::Runtime::Create();
    std::string error;
    EXPECT_EQ(engine::Window::Open({}, error), nullptr);
    EXPECT_NE(error.find("no display could be opened"), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos);
    EXPECT_EQ(engine::Window::Main(), nullptr);
    engine::Runtime::Shutdown();
    // The environment belongs to the whole process, so the unusable driver name must not remain
    // for later tests.
    setenv("SDL_VIDEODRIVER", saved.c_str(), 1);
}

// Only the keycode is filled in; the scancode stays 0, so these events identify a key by its
// symbol alone. The state is derived from the type so that the two cannot disagree.
SDL_Event Key(Uint32 type, SDL_Keycode key, Uint16 mod = KMOD_NONE, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.repeat = repeat;
    e.key.keysym.sym = key;
    e.key.keysym.mod = mod;
    return e;
}

// Coordinates are SDL's, counted from the top left. The relative motion fields stay 0, so movement
// has to come from successive positions.
SDL_Event Motion(int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.which = which;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

// A which of SDL_TOUCH_MOUSEID marks a mouse event that SDL made from a finger.
SDL_Event Button(Uint32 type, Uint8 button, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.which = which;
    e.button.button = button;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = x;
    e.button.y = y;
    return e;
}

// Only the precise fields carry the scroll; the integer ones stay 0.
SDL_Event Wheel(float x, float y, Uint32 direction = SDL_MOUSEWHEEL_NORMAL) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.preciseX = x;
    e.wheel.preciseY = y;
    e.wheel.direction = direction;
    return e;
}

// Finger positions are fractions of the window from 0 to 1, not pixels. One fixed touch id puts
// all fingers on the same device.
SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

SDL_Event Text(const char* text) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    // The event holds text in a fixed array; this copy truncates to fit and always ends it with a
    // zero.
    SDL_strlcpy(e.text.text, text, sizeof e.text.text);
    return e;
}

void ExpectTouch(int index, int finger, TouchPhase phase, Vector2 position) {
    SCOPED_TRACE("touch " + std::to_string(index));
    // Guards the lookup below against an index past the end. It leaves only this helper, so the
    // caller's later checks still run.
    ASSERT_LT(index, Input::TouchCount());
    auto t = Input::GetTouch(index);
    EXPECT_EQ(t.fingerId, finger);
    EXPECT_EQ(static_cast<int>(t.phase), static_cast<int>(phase));
    EXPECT_EQ(t.position, position);
}

// The window is 640x480: pixel row y from the top is 479 - y from the bottom.
TEST_F(WindowTest, InjectedEventsAreTheInputOfTheNextFrame) {
    ASSERT_EQ(window->PixelScale(), 1.0f) << "the positions below assume a plain-density display";
    // The check runs after one frame has consumed the events. An empty event list still runs a
    // frame, which is how the unchanged state is tested.
    struct Step {
        const char* what;
        std::vector<SDL_Event> events;
        std::function<void()> check;
    };
    const Step steps[] = {
        {"a key goes down, by name and by code",
         {Key(SDL_KEYDOWN, SDLK_w), Key(SDL_KEYDOWN, SDLK_ESCAPE)},
         [] {
             EXPECT_TRUE(Input::GetKeyDown("w"));
             EXPECT_TRUE(Input::GetKey(KeyCode::W));
             EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
             EXPECT_TRUE(Input::AnyKeyDown());
             // W is also bound to the vertical axis, whose raw value is 1 while it is held.
             EXPECT_EQ(Input::GetAxisRaw("Vertical"), 1.0f);
         }},
        {"key repeat is no new press",
         {Key(SDL_KEYDOWN, SDLK_w, KMOD_NONE, 1)},
         [] {
             EXPECT_TRUE(Input::GetKey("w"));
             // A repeated keydown leaves the key held but must not give a second down edge.
             EXPECT_FALSE(Input::GetKeyDown("w"));
         }},
        {"keys go up; named keys beyond the characters",
         {Key(SDL_KEYUP, SDLK_w), Key(SDL_KEYUP, SDLK_ESCAPE), Key(SDL_KEYDOWN, SDLK_PAGEUP),
          Key(SDL_KEYDOWN, SDLK_KP_1), Key(SDL_KEYDOWN, SDLK_LEFT), Key(SDL_KEYDOWN, SDLK_F5)},
         [] {
             EXPECT_TRUE(Input::GetKeyUp("w"));
             EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
             EXPECT_TRUE(Input::GetKeyDown("page up"));
             EXPECT_TRUE(Input::GetKeyDown("[1]"));
             EXPECT_TRUE(Input::GetKey(KeyCode::LeftArrow));
             EXPECT_TRUE(Input::GetKeyDown("f5"));
         }},
        {"the pointer in drawable pixels from the bottom left",
         {Key(SDL_KEYUP, SDLK_PAGEUP), Key(SDL_KEYUP, SDLK_KP_1), Key(SDL_KEYUP, SDLK_LEFT), Key(SDL_KEYUP, SDLK_F5),
          Motion(100, 50)},
         [] {
             // Row 50 from the top becomes 479 - 50 = 429. The keys of the previous step are
             // released in this same frame, so no key may count as held.
             EXPECT_EQ(Input::MousePosition(), Vector3(100, 429, 0));
             EXPECT_FALSE(Input::AnyKey());
         }},
        {"the left button is button 0 and begins the first touch",
         {Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 50)},
         [] {
             EXPECT_TRUE(Input::GetMouseButtonDown(0));
             ASSERT_EQ(Input::TouchCount(), 1);
             ExpectTouch(0, 0, TouchPhase::Began, {100, 429});
         }},
        {"moving with it held moves the touch",
         {Motion(120, 40)},
         [] {
             ExpectTouch(0, 0, TouchPhase::Moved, {120, 439});
             // The row changes from 429 to 439, so moving up on the screen gives a positive y:
             // (120 - 100, 439 - 429) is (20, 10).
             EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(20, 10));
         }},
        {"holding still keeps it stationary",
         {},
         [] {
             EXPECT_TRUE(Input::GetMouseButton(0));
             ExpectTouch(0, 0, TouchPhase::Stationary, {120, 439});
         }},
        {"the release ends it",
         {Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 120, 40)},
         [] {
             EXPECT_TRUE(Input::GetMouseButtonUp(0));
             // An ended touch is still listed in the frame of its release and is gone in the next.
             ExpectTouch(0, 0, TouchPhase::Ended, {120, 439});
         }},
        {"the right button is button 1 and makes no touch",
         {Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 120, 40)},
         [] {
             EXPECT_TRUE(Input::GetMouseButtonDown(1));
             EXPECT_EQ(Input::TouchCount(), 0);
         }},
        {"the wheel, flipped or not, is the frame's scroll",
         {Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 120, 40), Wheel(0.0f, 1.0f),
          Wheel(0.5f, 1.0f, SDL_MOUSEWHEEL_FLIPPED)},
         [] {
             // Wheel events in one frame add up, with flipped ones negated: (0, 1) plus (-0.5, -1)
             // gives (-0.5, 0).
             EXPECT_EQ(Input::MouseScrollDelta(), Vector2(-0.5f, 0.0f));
             EXPECT_TRUE(Input::GetMouseButtonUp(1));
         }},
        {"wheel up",
         {Wheel(0.0f, 2.0f)},
         [] {
             EXPECT_EQ(Input::MouseScrollDelta(), Vector2(0.0f, 2.0f));
             EXPECT_NE(Input::GetAxis("Mouse ScrollWheel"), 0.0f);
         }},
        {"two fingers get the lowest free ids",
         {Finger(SDL_FINGERDOWN, 700, 0.5f, 0.25f), Finger(SDL_FINGERDOWN, 900, 0.25f, 0.5f)},
         [] {
             // With no wheel event in this frame, the scroll of the previous step must not linger.
             EXPECT_EQ(Input::MouseScrollDelta(), Vector2());
             ASSERT_EQ(Input::TouchCount(), 2);
             // Fractions scale to pixels before the flip: 0.5 * 640 = 320, and 0.25 * 480 = 120
             // gives 479 - 120 = 359. SDL's finger numbers 700 and 900 become 0 and 1.
             ExpectTouch(0, 0, TouchPhase::Began, {320, 359});
             ExpectTouch(1, 1, TouchPhase::Began, {160, 239});
         }},
        {"one finger moves, the other lifts",
         {Finger(SDL_FINGERMOTION, 700, 0.5f, 0.5f), Finger(SDL_FINGERUP, 900, 0.25f, 0.5f)},
         [] {
             ExpectTouch(0, 0, TouchPhase::Moved, {320, 239});
             ExpectTouch(1, 1, TouchPhase::Ended, {160, 239});
         }},
        {"a mouse press while a finger is down takes the next free id",
         {Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 10)},
         [] {
             ASSERT_EQ(Input::TouchCount(), 2);
             ExpectTouch(0, 0, TouchPhase::Stationary, {320, 239});
             // Id 1 is free again because the finger that had it ended one frame earlier; mouse
             // and fingers share one set of ids.
             ExpectTouch(1, 1, TouchPhase::Began, {10, 469});
         }},
        {"SDL's mouse made from a finger presses button 0 but makes no second touch",
         {Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 10, 10), Finger(SDL_FINGERUP, 700, 0.5f, 0.5f),
          Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 30, 30, SDL_TOUCH_MOUSEID), Text("hé")},
         [] {
             EXPECT_TRUE(Input::GetMouseButtonDown(0));
             EXPECT_EQ(Input::MousePosition(), Vector3(30, 449, 0));
             // The two are the real mouse touch and the finger, both released in this frame. The
             // left button goes up and down again within it, and the new press still counts as a
             // down edge.
             EXPECT_EQ(Input::TouchCount(), 2) << "both touches end; none begins";
             for (const auto& t : Input::Touches()) EXPECT_EQ(t.phase, TouchPhase::Ended);
             EXPECT_EQ(Input::InputString(), "hé");
         }},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        // All of a step's events go in before a single frame, so they are seen as simultaneous.
        for (auto e : step.events) Push(e);
        Frame();
        step.check();
    }
}

// Logs the pause and focus callbacks in order, so a missing, extra or swapped call shows up in the
// comparison.
class Recorder : public engine::Behaviour {
public:
    std::vector<std::string> calls;
    void OnApplicationPause(bool paused) override { calls.push_back(paused ? "pause" : "resume"); }
    void OnApplicationFocus(bool focused) override { calls.push_back(focused ? "focus" : "blur"); }
};

TEST_F(WindowTest, MinimiseFocusAndCloseReachTheGameInTheNextFrame) {
    auto* recorder = engine::GameObject::Create("Recorder")->AddComponent<Recorder>();
    struct Step {
        const char* what;
        std::vector<Uint8> windowEvents;
        std::vector<std::string> calls;
    };
    // A callback is expected only when the state changes, so the second minimise gives none. Two
    // opposite changes in one frame are both delivered, in order, rather than cancelling out.
    const Step steps[] = {
        {"minimise pauses", {SDL_WINDOWEVENT_MINIMIZED}, {"pause"}},
        {"minimised again: still paused", {SDL_WINDOWEVENT_MINIMIZED}, {}},
        {"restore resumes", {SDL_WINDOWEVENT_RESTORED}, {"resume"}},
        {"focus lost, then gained", {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED}, {"blur", "focus"}},
        {"the focus leaves", {SDL_WINDOWEVENT_FOCUS_LOST}, {"blur"}},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        // Drops the calls of the previous step, since each expected list covers one frame only.
        recorder->calls.clear();
        for (Uint8 e : step.windowEvents) PushWindowEvent(e);
        EXPECT_TRUE(recorder->calls.empty()) << "nothing before the frame";
        EXPECT_TRUE(Frame());
        EXPECT_EQ(recorder->calls, step.calls);
    }

    // What is held when the focus goes is let go: its release would reach another window.
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    Push(Key(SDL_KEYDOWN, SDLK_SPACE));
    Push(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 5, 5));
    Frame();
    ASSERT_TRUE(Input::GetKey("space"));
    ASSERT_EQ(Input::TouchCount(), 1);
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    Frame();
    // No key-up or button-up event was pushed: losing the focus alone must produce these edges.
    EXPECT_TRUE(Input::GetKeyUp("space"));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    ASSERT_EQ(Input::TouchCount(), 1);
    // The touch ends as cancelled, not as a normal release, so a game can tell an interruption
    // from a finished tap.
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
    Push(Motion(50, 50));
    Frame();
    EXPECT_EQ(Input::TouchCount(), 0) << "the moving pointer starts no touch after the cancel";
}

TEST_F(WindowTest, ClosingTheWindowQuitsAfterThatFrame) {
    for (bool quitEvent : {false, true}) {
        SCOPED_TRACE(quitEvent ? "the system's quit" : "the close button");
        if (quitEvent) {
            // The first pass leaves a quit requested, so the second starts over with a fresh
            // fixture; otherwise its first check would already fail.
            TearDown();
            SetUp();
        }
        if (quitEvent) {
            SDL_Event e{};
            e.type = SDL_QUIT;
            Push(e);
        } else {
            PushWindowEvent(SDL_WINDOWEVENT_CLOSE);
        }
        // Pushing the event changes nothing yet; the request is made by the frame that processes
        // it.
        EXPECT_FALSE(engine::Application::QuitRequested());
        EXPECT_FALSE(Frame()) << "the frame that saw the close is the last";
        EXPECT_TRUE(engine::Application::QuitRequested());
    }
}

TEST_F(WindowTest, TheScreenFollowsTheWindowAndServesItsRequests) {
    // A resize from outside (the user dragging the border) arrives as an event.
    SDL_SetWindowSize(SDL_GL_GetCurrentWindow(), 700, 500);
    Frame();
    EXPECT_EQ(Screen::Width(), 700);
    EXPECT_EQ(Screen::Height(), 500);
    window->SetSize(800, 600);
    EXPECT_EQ(Screen::Width(), 800);
    EXPECT_EQ(Screen::Height(), 600);
    Screen::SetResolution(1000, 750, false);
    EXPECT_EQ(window->DrawableWidth(), 1000);
    EXPECT_EQ(Screen::Height(), 750);
    EXPECT_FALSE(Screen::FullScreen());

    // F11 and Alt+Enter switch full screen; neither reaches the game as a key.
    Push(Key(SDL_KEYDOWN, SDLK_F11));
    Frame();
    EXPECT_TRUE(Screen::FullScreen());
    EXPECT_TRUE(window->FullScreen());
    EXPECT_FALSE(Input::GetKey("f11"));
    // Return alone would be an ordinary key; the Alt modifier in the event is what makes it the
    // switch.
    Push(Key(SDL_KEYDOWN, SDLK_RETURN, KMOD_LALT));
    Frame();
    EXPECT_FALSE(Screen::FullScreen());
    EXPECT_FALSE(window->FullScreen());
    EXPECT_FALSE(Input::GetKey(KeyCode::Return));
    // The 1000 comes from the SetResolution call made before full screen was entered.
    EXPECT_EQ(Screen::Width(), 1000) << "leaving full screen gives the window its size back";
    Screen::SetFullScreen(true);
    EXPECT_TRUE(window->FullScreen());
    // Asking for 900x700 with full screen kept on must not leave full screen; the size is
    // remembered and applied on leaving it.
    Screen::SetResolution(900, 700, true);
    EXPECT_TRUE(window->FullScreen());
    Screen::SetFullScreen(false);
    EXPECT_EQ(Screen::Width(), 900) << "a size asked for in full screen is the windowed size";
    EXPECT_EQ(Screen::Height(), 700);

    engine::Cursor::SetVisible(false);
    // SDL_QUERY reads the cursor state without changing it.
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);
    engine::Cursor::SetVisible(true);
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);
    Screen::SetSleepTimeout(Screen::NEVER_SLEEP);
    EXPECT_FALSE(SDL_IsScreenSaverEnabled());
    Screen::SetSleepTimeout(Screen::SYSTEM_SETTING);
    EXPECT_TRUE(SDL_IsScreenSaverEnabled());

    engine::Application::SetVSyncCount(0);
    // The new count is checked only after a frame has run.
    Frame();
    EXPECT_FALSE(window->VSync());
}

}  // namespace
