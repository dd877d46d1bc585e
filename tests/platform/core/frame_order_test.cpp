// The lifecycle hooks arrive in the documented order.
#include <string>
#include <vector>

#include "support/scene_fixture.h"

namespace {
// A probe component appends its id and the hook's name to one shared list, and the test compares
// that list with the order expected over an object's whole life. The list is global, so it has to
// be cleared before the object is created.
std::vector<std::string> g_calls;

class Probe : public Behaviour {
public:
    std::string id;
    void Awake() override { g_calls.push_back(id + ":Awake"); }
    void OnEnable() override { g_calls.push_back(id + ":OnEnable"); }
    void Start() override { g_calls.push_back(id + ":Start"); }
    void FixedUpdate() override { g_calls.push_back(id + ":FixedUpdate"); }
    void Update() override { g_calls.push_back(id + ":Update"); }
    void LateUpdate() override { g_calls.push_back(id + ":LateUpdate"); }
    void OnDisable() override { g_calls.push_back(id + ":OnDisable"); }
    void OnDestroy() override { g_calls.push_back(id + ":OnDestroy"); }
};
}  // namespace

class FrameOrder : public SceneFixture {};

TEST_F(FrameOrder, FirstFrameRunsStartThenFixedThenUpdateThenLate) {
    g_calls.clear();
    GameObject* go = GameObject::Create("a");
    auto* p = go->AddComponent<Probe>();
    p->id = "a";  // set after Awake: outside a build scope Awake is immediate
    step(1, 0.02f);
    Destroy(go);
    // The destroy is carried out in this frame. With no length it brings no second fixed step, so
    // only the two closing hooks are added.
    step(1, 0.0f);
    std::vector<std::string> want = {":Awake", ":OnEnable", "a:Start", "a:FixedUpdate", "a:Update",
                                     "a:LateUpdate", "a:OnDisable", "a:OnDestroy"};
    // Checked with ASSERT so that the loop can't index past the end of a short list.
    ASSERT_EQ(g_calls.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) EXPECT_EQ(g_calls[i], want[i]) << i;
}
