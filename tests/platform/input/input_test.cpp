// Input through the frame: one-frame down/up flags, taps, axes, touches and the mouse.
#include "platform/input/input.h"

#include "support/scene_fixture.h"

namespace {
// Records what game code sees during Update.
class Reader : public Behaviour {
public:
    bool held = false, down = false, up = false;
    float h = 0.0f, hRaw = 0.0f, vRaw = 0.0f;
    void Update() override {
        held = Input::GetKey(KeyCode::Space);
        down = Input::GetKeyDown(KeyCode::Space);
        up = Input::GetKeyUp(KeyCode::Space);
        h = Input::GetAxis("Horizontal");
        hRaw = Input::GetAxisRaw("Horizontal");
        vRaw = Input::GetAxisRaw("Vertical");
    }
};

class InputTest : public SceneFixture {
protected:
    Reader* r = nullptr;
    void SetUp() override {
        SceneFixture::SetUp();
        r = GameObject::Create("reader")->AddComponent<Reader>();
        // One frame passes before a test sends input, so its own frames are counted from a reader
        // that is already running.
        step(1);
    }
    // held, down, up as seen in the next frame's Update.
    std::tuple<bool, bool, bool> frame() {
        step(1);
        return {r->held, r->down, r->up};
    }
};
using F = std::tuple<bool, bool, bool>;
}  // namespace

TEST_F(InputTest, DownAndUpLastExactlyOneFrame) {
    // Events wait in a queue until the next frame begins, which is why the direct read below still
    // finds the key up.
    InputSource::keyDown(KeyCode::Space);
    EXPECT_FALSE(Input::GetKey(KeyCode::Space)) << "applied before the frame began";
    EXPECT_EQ(frame(), F(true, true, false));
    EXPECT_EQ(frame(), F(true, false, false));
    InputSource::keyDown(KeyCode::Space);  // repeat while held: no second down
    EXPECT_EQ(frame(), F(true, false, false));
    InputSource::keyUp(KeyCode::Space);
    EXPECT_EQ(frame(), F(false, false, true));
    EXPECT_EQ(frame(), F(false, false, false));
}

TEST_F(InputTest, ATapWithinOneFrameIsSpreadOverTwo) {
    // At most one change of a key is applied per frame and the rest stay queued, so two quick taps
    // fill four frames: down, up, down, up. Applied all at once, they would leave nothing for
    // Update to see.
    InputSource::keyDown(KeyCode::Space);
    InputSource::keyUp(KeyCode::Space);
    InputSource::keyDown(KeyCode::Space);
    InputSource::keyUp(KeyCode::Space);
    EXPECT_EQ(frame(), F(true, true, false));
    EXPECT_EQ(frame(), F(false, false, true));
    EXPECT_EQ(frame(), F(true, true, false));
    EXPECT_EQ(frame(), F(false, false, true));
    EXPECT_EQ(frame(), F(false, false, false));
}

TEST_F(InputTest, AxesTakeTheLargestOfKeysStickAndController) {
    struct Case {
        std::vector<KeyCode> keys;
        Vector2 stick, pad;
        float h, v;
    };
    // The source with the largest size wins and keeps its sign: stick -0.5 against controller 0.7
    // gives 0.7, and stick 0.25 against -0.3 gives -0.3. Opposite keys cancel to 0, and two keys
    // for the same direction still count as 1.
    std::vector<Case> cases = {
        {{}, {0, 0}, {0, 0}, 0, 0},
        {{KeyCode::RightArrow}, {0, 0}, {0, 0}, 1, 0},
        {{KeyCode::A, KeyCode::W}, {0, 0}, {0, 0}, -1, 1},
        {{KeyCode::LeftArrow, KeyCode::RightArrow}, {0, 0}, {0, 0}, 0, 0},
        {{KeyCode::D, KeyCode::RightArrow, KeyCode::S}, {0, 0}, {0, 0}, 1, -1},
        {{}, {-0.5f, 0.25f}, {0, 0}, -0.5f, 0.25f},
        {{}, {-0.5f, 0.25f}, {0.7f, -0.3f}, 0.7f, -0.3f},
        {{KeyCode::RightArrow}, {-0.5f, 0}, {0, 0}, 1, 0},
        {{}, {3.0f, -9.0f}, {0, 0}, 1, -1},  // clamped
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        auto& c = cases[i];
        for (KeyCode k : c.keys) InputSource::keyDown(k);
        InputSource::setStickAxes(c.stick.x, c.stick.y);
        InputSource::setControllerAxes(c.pad.x, c.pad.y);
        step(1);
        EXPECT_FLOAT_EQ(r->hRaw, c.h) << "case " << i;
        EXPECT_FLOAT_EQ(r->vRaw, c.v) << "case " << i;
        // This must clear the stick and controller as well as the keys, or one row's axes would
        // carry over into the next.
        InputSource::releaseAll();
        step(1);
        EXPECT_FLOAT_EQ(r->hRaw, 0.0f) << "case " << i;
    }
    // An unknown axis reads as zero and is logged.
    EXPECT_EQ(Input::GetAxisRaw("Jump"), 0.0f);
    EXPECT_TRUE(Debug::contains("unknown axis 'Jump'"));
}

TEST_F(InputTest, KeyboardAxisEasesButStickIsImmediate) {
    InputSource::keyDown(KeyCode::RightArrow);
    step(1, 0.1f);
    // The eased value moves 3 units per second, so 0.1 s brings it to 0.3, while the raw axis is
    // at 1 straight away.
    EXPECT_NEAR(r->h, 0.3f, 1e-5f);
    EXPECT_FLOAT_EQ(r->hRaw, 1.0f);
    Time::timeScale = 0.0f;  // a paused game still reads the keys
    // Another 0.3 s would bring the value to 1.2; it stops at 1.
    step(3, 0.1f);
    EXPECT_FLOAT_EQ(r->h, 1.0f);
    InputSource::keyUp(KeyCode::RightArrow);
    InputSource::keyDown(KeyCode::LeftArrow);
    step(1, 0.1f);
    // Easing down from 1 would give 0.7. The value drops to zero first and then moves 0.3 the
    // other way.
    EXPECT_NEAR(r->h, -0.3f, 1e-5f) << "reversing snaps through zero";
    InputSource::releaseAll();
    InputSource::setStickAxes(0.6f, 0.0f);
    step(1, 0.1f);
    // Easing would have reached only 0.3 in this frame.
    EXPECT_FLOAT_EQ(r->h, 0.6f);
}

TEST_F(InputTest, TouchPhasesAcrossFrames) {
    InputSource::touch(3, {100, 200}, TouchPhase::Began);
    InputSource::touch(5, {10, 20}, TouchPhase::Began);
    step(1);
    ASSERT_EQ(Input::touchCount(), 2);
    // GetTouch takes a place in the list, not a finger id. Finger 3 began first and so sits at
    // place 0.
    EXPECT_EQ(Input::GetTouch(0).fingerId, 3);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    // No event arrives for finger 3 in this frame, so its phase becomes Stationary by itself.
    step(1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    InputSource::touch(3, {130, 190}, TouchPhase::Moved);
    step(1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    // The move from 100, 200 to 130, 190 since the last frame.
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(30, -10));
    InputSource::touch(3, {130, 190}, TouchPhase::Ended);
    step(1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    // An ended touch stays listed for the one frame that reports it. Then it is removed and finger
    // 5 moves up to place 0.
    step(1);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 5);
    // Down and up within one frame: Began this frame, Ended the next.
    InputSource::touch(7, {1, 1}, TouchPhase::Began);
    InputSource::touch(7, {1, 1}, TouchPhase::Ended);
    step(1);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
    step(1);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(9).fingerId, 0);  // out of range reads a default touch
}

TEST_F(InputTest, MouseButtonsAndPosition) {
    InputSource::mouseMove({640, 10});
    InputSource::mouseDown(0);
    step(1);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetMouseButton(1));
    EXPECT_EQ(Input::mousePosition(), Vector2(640, 10));
    InputSource::mouseUp(0);
    step(1);
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    step(1);
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
    // A button number out of range reads as not pressed.
    EXPECT_FALSE(Input::GetMouseButton(7));
}

TEST_F(InputTest, KeyNames) {
    // Starts at 1, leaving out the value 0, and stops before Count, which is not a key.
    for (int i = 1; i < static_cast<int>(KeyCode::Count); ++i) {
        auto k = static_cast<KeyCode>(i);
        EXPECT_EQ(keyFromName(keyName(k)), k) << keyName(k);
    }
    // Beside the names keyName gives, short forms are understood too; an unknown name yields an
    // empty result.
    EXPECT_EQ(keyFromName("1"), KeyCode::Alpha1);
    EXPECT_EQ(keyFromName("Up"), KeyCode::UpArrow);
    EXPECT_FALSE(keyFromName("Hyper").has_value());
}

TEST_F(InputTest, AWipedWorldForgetsHeldInput) {
    InputSource::keyDown(KeyCode::Space);
    InputSource::setStickAxes(1, 1);
    step(1);
    // No frame is stepped after the reset, so the reset itself has to clear the held key and the
    // stick.
    Engine::get().reset();
    EXPECT_FALSE(Input::GetKey(KeyCode::Space));
    EXPECT_EQ(Input::GetAxisRaw("Vertical"), 0.0f);
}
