// Scenes with kept objects and async loads, templates by path, the single-instance rule, the random source.
#include <set>

#include "support/scene_fixture.h"

namespace {
// Awake copies title as it stands at that moment, so a test can tell whether the field was set
// before or after Awake ran.
class Menu : public Behaviour {
public:
    std::string title;
    std::string seenInAwake;
    void Awake() override { seenInAwake = title; }
};

class Unique : public Behaviour {
public:
    // One handle for the whole process. It carries over from test to test, so a test resets it
    // before counting on it being empty.
    static inline Handle<Unique> instance;
    void Awake() override { claimSingleInstance(instance, this); }
};

class Scenes : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        // The build list is static, and the order of the calls below gives the indices the tests
        // load by: LoadingScene 0, MainMenuScene 1, Basket_Match 2.
        SceneManager::clearBuildList();
        SceneManager::addScene("LoadingScene", [] { GameObject::Create("Loader"); });
        SceneManager::addScene("MainMenuScene", [] {
            GameObject* ui = GameObject::Create("UI");
            GameObject::Create("Panel", ui);
        });
        SceneManager::addScene("Basket_Match", [] { GameObject::Create("Court"); });
    }
    void TearDown() override {
        SceneManager::clearBuildList();
        SceneFixture::TearDown();
    }
};
}  // namespace

TEST_F(Scenes, LoadingDestroysAllButKeptObjects) {
    SceneManager::LoadSceneNow(0);
    GameObject* kept = GameObject::Create("AdController");
    // Only the parent is marked as kept; the child has to survive through it.
    GameObject::Create("KeptChild", kept);
    DontDestroyOnLoad(kept);
    // The handle turns false once its object is destroyed, where a raw pointer would be left
    // dangling.
    Handle<GameObject> loader(GameObject::Find("Loader"));
    ASSERT_TRUE(loader);
    SceneManager::LoadScene("MainMenuScene");
    EXPECT_EQ(SceneManager::activeSceneName(), "LoadingScene") << "the load waits for the end of the frame";
    step(1);
    EXPECT_EQ(SceneManager::activeSceneName(), "MainMenuScene");
    EXPECT_EQ(SceneManager::activeSceneIndex(), 1);
    EXPECT_FALSE(loader);
    EXPECT_NE(GameObject::Find("AdController"), nullptr);
    EXPECT_NE(GameObject::Find("AdController/KeptChild"), nullptr);
    EXPECT_NE(GameObject::Find("UI/Panel"), nullptr);
    // AdController must outlast this second load without being marked again, while UI, made by the
    // scene before, goes.
    SceneManager::LoadScene(2);
    step(1);
    EXPECT_EQ(GameObject::Find("UI"), nullptr);
    EXPECT_NE(GameObject::Find("Court"), nullptr);
    EXPECT_NE(GameObject::Find("AdController"), nullptr);
    // Neither an unknown name nor an index past the last scene, 2, may change the active scene.
    SceneManager::LoadScene("NoSuchScene");
    SceneManager::LoadScene(7);
    step(1);
    EXPECT_EQ(SceneManager::activeSceneName(), "Basket_Match");
    EXPECT_TRUE(Debug::contains("'NoSuchScene' is not in the build list"));
}

TEST_F(Scenes, AsyncLoadReportsWhenDone) {
    SceneManager::LoadSceneNow(1);
    auto op = SceneManager::LoadSceneAsync("Basket_Match");
    EXPECT_FALSE(op->isDone);
    // Capped at five frames, so a load that never ends fails the next check instead of hanging the
    // test.
    for (int i = 0; i < 5 && !op->isDone; ++i) step(1);
    EXPECT_TRUE(op->isDone);
    EXPECT_FLOAT_EQ(op->progress, 1.0f);
    EXPECT_EQ(SceneManager::activeSceneName(), "Basket_Match");
    EXPECT_EQ(GameObject::Find("AsyncSceneLoad"), nullptr) << "the loader cleans up after itself";
    step(3);
    EXPECT_EQ(SceneManager::activeSceneName(), "Basket_Match");
}

TEST_F(Scenes, TemplatesByPathAwakeAfterTheBuilderSetTheirFields) {
    Resources::registerTemplate("Menus/PauseMenu", [](GameObject& root) {
        auto* m = root.AddComponent<Menu>();
        // Set after AddComponent has returned, so seenInAwake can hold PAUSED only if Awake is put
        // off until the builder has written the field.
        m->title = "PAUSED";
        GameObject::Create("ResumeButton", &root);
    });
    GameObject* go = Resources::Instantiate("Menus/PauseMenu");
    ASSERT_NE(go, nullptr);
    EXPECT_EQ(go->name, "PauseMenu(Clone)");
    EXPECT_EQ(go->GetComponent<Menu>()->seenInAwake, "PAUSED");
    EXPECT_NE(go->transform().Find("ResumeButton"), nullptr);
    GameObject* parent = GameObject::Create("UI");
    GameObject* under = Resources::Instantiate("Menus/PauseMenu", parent);
    EXPECT_EQ(under->transform().parent(), &parent->transform());
    EXPECT_EQ(Resources::Instantiate("Menus/Nothing"), nullptr);
    EXPECT_TRUE(Debug::contains("no template at 'Menus/Nothing'"));
}

TEST_F(Scenes, ASecondSingleInstanceDestroysItself) {
    Unique::instance.reset();
    auto* first = GameObject::Create("first")->AddComponent<Unique>();
    // Empties the log so that the DESTROY looked for below cannot come from something logged
    // earlier.
    Debug::clear();
    Handle<GameObject> second(GameObject::Create("second"));
    second->AddComponent<Unique>();
    EXPECT_TRUE(Debug::contains("DESTROY"));
    step(1);
    EXPECT_FALSE(second);
    EXPECT_EQ(Unique::instance.get(), first);
    // Once the first is gone, a new one may take its place.
    Destroy(first->gameObject());
    step(1);
    EXPECT_FALSE(Unique::instance);
    auto* third = GameObject::Create("third")->AddComponent<Unique>();
    EXPECT_EQ(Unique::instance.get(), third);
}

TEST(RandomSource, BoundsAndRepeatability) {
    Random::seed(42);
    std::set<int> incl, excl;
    // Both start beyond the far end of the range 0.25 to 0.75, so the first draw replaces them.
    float lo = 1.0f, hi = 0.0f;
    // With 4000 draws a fair source all but surely yields every integer, and about 80 floats fall
    // in the lowest 0.01 of the 0.5 wide range, enough for the checks on lo and hi.
    for (int i = 0; i < 4000; ++i) {
        int a = Random::RangeInclusive(-2, 2);
        int b = Random::RangeExclusive(0, 4);
        float f = Random::Range(0.25f, 0.75f);
        ASSERT_TRUE(a >= -2 && a <= 2);
        ASSERT_TRUE(b >= 0 && b < 4);
        ASSERT_TRUE(f >= 0.25f && f <= 0.75f);
        incl.insert(a);
        excl.insert(b);
        lo = std::min(lo, f);
        hi = std::max(hi, f);
    }
    EXPECT_EQ(incl.size(), 5u) << "both ends of [a, b] are drawn";
    EXPECT_EQ(excl.size(), 4u);
    EXPECT_LT(lo, 0.26f);
    EXPECT_GT(hi, 0.74f);
    EXPECT_EQ(Random::RangeExclusive(3, 3), 3);
    EXPECT_EQ(Random::RangeInclusive(5, 5), 5);

    auto draw = [](uint64_t seed) {
        // Seeding afresh on each call makes the list depend on the seed alone, not on the draws
        // before it.
        Random::seed(seed);
        std::vector<int> v;
        for (int i = 0; i < 20; ++i) v.push_back(Random::RangeInclusive(0, 1000));
        return v;
    };
    EXPECT_EQ(draw(7), draw(7));
    EXPECT_NE(draw(7), draw(8));
}
