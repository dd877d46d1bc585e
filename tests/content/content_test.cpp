// Generated art and sound: every name the game loads exists, and the pieces are tellable apart.
#include <gtest/gtest.h>

#include <set>

#include "content/content.h"
#include "content/team_names.h"
#include "platform/audio/audio.h"
#include "platform/graphics/graphics.h"
#include "support/scene_fixture.h"

namespace {
// Loads the generated kits, flags, floors, sprites, effects and sounds by the names the game uses,
// and checks that they exist and are not blank or silent. registerContent() must run before a
// load, because it makes those names known. Pictures are compared by their pixels, which are
// painted on first access, and sounds by samples that are likewise filled on demand. Names just
// outside a series are tried too and must load nothing.
class ContentTest : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        content::registerContent();
    }
};

// Sums the four bytes of every pixel and divides by the pixel count, so each channel of the result
// lies between 0 and 255.
Vector4 meanColour(const Texture2D& t) {
    Vector4 s(0.0f);
    for (size_t i = 0; i < t.pixels().size(); i += 4)
        s += Vector4(t.pixels()[i], t.pixels()[i + 1], t.pixels()[i + 2], t.pixels()[i + 3]);
    return s / float(t.width() * t.height());
}

TEST_F(ContentTest, TwelveKitsAreDistinct) {
    std::vector<std::shared_ptr<Texture2D>> kits;
    for (int k = 1; k <= 12; ++k) {
        auto t = Texture2D::Load("Textures/Uniform/" + std::to_string(k));
        ASSERT_TRUE(t) << k;
        kits.push_back(t);
    }
    EXPECT_FALSE(Texture2D::Load("Textures/Uniform/13"));
    EXPECT_FALSE(Texture2D::Load("Textures/Uniform/0"));
    // `b` starts after `a`, so each pair is compared once: 66 pairs for twelve kits. The mean
    // colours must lie more than 12 apart on the 0 to 255 scale, so a kit that differs in small
    // details only would fail.
    for (size_t a = 0; a < kits.size(); ++a)
        for (size_t b = a + 1; b < kits.size(); ++b)
            EXPECT_GT(glm::length(meanColour(*kits[a]) - meanColour(*kits[b])), 12.0f) << "kits " << a + 1 << " and " << b + 1;
}

// The front is the texture's left half, the back its right half.
std::vector<uint8_t> half(const Texture2D& t, bool back) {
    std::vector<uint8_t> out;
    // Sizes are in bytes, four to a pixel. A texture 256 wide has rows of 1024 bytes: the front
    // takes bytes 0 to 511 of each row and the back 512 to 1023.
    const size_t row = static_cast<size_t>(t.width()) * 4, w = row / 2;
    for (size_t y = 0; y < static_cast<size_t>(t.height()); ++y)
        out.insert(out.end(), t.pixels().begin() + y * row + (back ? w : 0), t.pixels().begin() + y * row + (back ? row : w));
    return out;
}

TEST_F(ContentTest, TheNumberGoesOnFrontAndBackTheNameOnlyAcrossTheBack) {
    // Three shirts of one kit, each pair differing in one thing: ada7 and grace7 in the name, ada7
    // and ada9 in the number. Whatever half changes must come from that one thing.
    auto ada7 = content::makeShirt(3, "07", "Ada"), grace7 = content::makeShirt(3, "07", "Grace"),
         ada9 = content::makeShirt(3, "09", "Ada");
    EXPECT_EQ(half(*ada7, false), half(*grace7, false));
    EXPECT_NE(half(*ada7, true), half(*grace7, true));
    EXPECT_NE(half(*ada7, false), half(*ada9, false));
    EXPECT_NE(half(*ada7, true), half(*ada9, true));
}

TEST_F(ContentTest, ShirtLetteringKeepsWhatTheFontCanPrint) {
    struct Case {
        const char* in;
        size_t most;
        const char* out;
    };
    // Characters that cannot be printed are dropped before the text is cut: "Jean-Luc O'Neil"
    // loses its apostrophe and then keeps twelve characters, JEAN-LUC ONE. Cutting first would
    // leave JEAN-LUC ON. Outer spaces go, and both bytes of an accented letter vanish. The literal
    // with that letter is split because the following "a" would otherwise be read as part of the
    // hex escape.
    for (const Case& c : {Case{"Marcus", 12, "MARCUS"}, Case{"  ana mar\xc3\xad" "a ", 12, "ANA MARA"},
                          Case{"Jean-Luc O'Neil", 12, "JEAN-LUC ONE"}, Case{"07", 2, "07"}, Case{"123", 2, "12"},
                          Case{"\x01\xff\n", 12, ""}, Case{"", 12, ""}})
        EXPECT_EQ(content::shirtLettering(c.in, c.most), c.out) << c.in;
}

TEST_F(ContentTest, EveryTeamHasItsOwnFlagTextureAndSprite) {
    const auto& teams = content::allTeamNames();
    // The regions' team counts add up to 64.
    EXPECT_EQ(teams.size(), 9u + 5 + 7 + 12 + 12 + 7 + 12);
    std::set<std::vector<uint8_t>> seen;
    for (const auto& team : teams) {
        auto tex = Texture2D::Load("Flags/" + team);
        ASSERT_TRUE(tex) << team;
        EXPECT_GE(tex->distinctColors(), 2u) << team;
        // insert() reports false when the same pixels are already in the set, so two teams with
        // identical flags are caught.
        EXPECT_TRUE(seen.insert(tex->pixels()).second) << team << " looks like another team's flag";
        auto sprite = Sprites::get(team);
        ASSERT_TRUE(sprite) << team;
        // Compares pointers, not pixels: the sprite must use the very texture that the path loads,
        // not a second copy.
        EXPECT_EQ(sprite->texture, tex) << team;
        EXPECT_EQ(Resources::Load<Sprite>("Flags/" + team), sprite);
    }
    EXPECT_FALSE(Texture2D::Load("Flags/Atlantis"));
    EXPECT_FALSE(Sprites::get("Atlantis"));
}

TEST_F(ContentTest, TeamsShowTheirNamesAsTheyReadWhileTheKeysStay) {
    struct Case {
        const char* key;
        const char* shown;
    };
    // The key is what flags are loaded by, odd spelling included, and only the shown name is
    // corrected. Teams without a special name, such as Brazil, show their key.
    for (const Case& c : {Case{"Newzealand", "New Zealand"}, Case{"Austrailia", "Australia"},
                          Case{"PNG", "Papua New Guinea"}, Case{"Dominican", "Dominican Republic"},
                          Case{"Brazil", "Brazil"}, Case{"South Korea", "South Korea"}, Case{"6ERS", "6ERS"}}) {
        EXPECT_EQ(content::teamDisplayName(c.key), c.shown);
        EXPECT_NE(Texture2D::Load(std::string("Flags/") + c.key), nullptr) << "the flag keeps the key " << c.key;
    }
}

TEST_F(ContentTest, NationalFlagsShowTheirColours) {
    struct Case {
        const char* team;
        int x, y;  // canvas pixel, y down
        uint32_t rgb;
    };
    // Spot checks that the well-known flags are the right way round.
    const Case cases[] = {{"Germany", 64, 5, 0x000000}, {"Germany", 64, 75, 0xffce00}, {"France", 5, 40, 0x0055a4},
                          {"Italy", 123, 40, 0xce2b37}, {"Japan", 64, 40, 0xbc002d}, {"Japan", 5, 5, 0xffffff},
                          {"Ukraine", 64, 5, 0x0057b7}, {"Indonesia", 64, 75, 0xffffff}};
    for (const auto& c : cases) {
        auto t = Texture2D::Load(std::string("Flags/") + c.team);
        // Drawn in 128 x 80 units, whatever the texture's pixels.
        ASSERT_EQ(t->width() * 80, t->height() * 128) << c.team;
        // Texture pixels per canvas unit; the check before it makes sure that the shape is 128 to
        // 80, so one factor serves both directions.
        const int k = t->width() / 128;
        ASSERT_GE(k, 2) << "sharper than a unit a pixel";
        // Adding k / 2 aims at the middle of a unit, away from its edges. The canvas counts y
        // downwards and the texture upwards, so the row is flipped: with k = 2 and a 256 x 160
        // texture, canvas point (64, 5) is read at x = 129, y = 160 - 1 - 11 = 148.
        Color32 p = t->getPixel(c.x * k + k / 2, t->height() - 1 - (c.y * k + k / 2));
        Color32 want = Color::hex(c.rgb).to32();
        // Each channel may be off by 30, enough for a slightly different shade but not for a
        // neighbouring band of another colour.
        EXPECT_NEAR(p.r, want.r, 30) << c.team;
        EXPECT_NEAR(p.g, want.g, 30) << c.team;
        EXPECT_NEAR(p.b, want.b, 30) << c.team;
    }
}

TEST_F(ContentTest, FloorsBackdropsAndShieldsLoadByPath) {
    std::set<std::vector<uint8_t>> seen;
    std::vector<std::string> paths;
    for (int g = 1; g <= 6; ++g) paths.push_back("Textures/ground_" + std::to_string(g));
    for (int n = 1; n <= 5; ++n) {
        paths.push_back("Textures/" + std::to_string(n));
        paths.push_back("Textures/g" + std::to_string(n));
    }
    for (const auto& s : {"Blue", "Green"}) paths.push_back(std::string("Textures/Shield_") + s);
    // The order in this loop matters: drawn() is asked before pixels(), since reading the pixels
    // is what paints the texture.
    for (const auto& p : paths) {
        auto t = Texture2D::Load(p);
        ASSERT_TRUE(t) << p;
        EXPECT_EQ(t->name, p);
        // Loading only sizes it; what is painted comes with the first look at the pixels.
        EXPECT_FALSE(t->drawn()) << p;
        EXPECT_GT(t->width() * t->height(), 1) << p;
        EXPECT_TRUE(seen.insert(t->pixels()).second) << p;
    }
    EXPECT_FALSE(Texture2D::Load("Textures/ground_7"));
    EXPECT_FALSE(Texture2D::Load("Textures/6"));
    EXPECT_TRUE(Resources::Load<Sprite>("Textures/Shield_Blue"));
    // The bare prefix of a real name must not match either shield.
    EXPECT_FALSE(Resources::Load<Sprite>("Textures/Shield_"));
}

TEST_F(ContentTest, ScreenSpritesExistByName) {
    // Upper and lower case count: "tick" and "Tick" are both asked for, and each sprite must carry
    // the name exactly as written.
    for (const char* n : {"BtnOn", "BtnOff", "tick", "Btn_Cross", "IconTick", "IconCross", "alert", "battery",
                          "with question mark", "Tick", "MOre", "Pell"}) {
        auto s = Sprites::get(n);
        ASSERT_TRUE(s) << n;
        EXPECT_EQ(s->name, n);
        EXPECT_GE(s->texture->distinctColors(), 2u) << n;  // not blank
    }
    EXPECT_NE(Sprites::get("BtnOn")->texture->pixels(), Sprites::get("BtnOff")->texture->pixels());
    EXPECT_FALSE(Sprites::get(""));
}

TEST_F(ContentTest, EffectsBurstAndRemoveThemselves) {
    for (const char* path : {"BlockExplosion", "ExplosionBolt", "BlockExplosive", "Effects/CashExplode",
                             "Effects/BlockExplosion"}) {
        GameObject* fx = Resources::Instantiate(path);
        ASSERT_TRUE(fx) << path;
        // The handle turns false once the object is destroyed, so it can be tested after the
        // effect has removed itself, when the plain pointer no longer may be used.
        Handle<GameObject> h(fx);
        // Placed before the first frame, so that the particles start from here and not from the
        // origin.
        fx->transform().setPosition({1, 2, 3});
        step(2);
        auto* burst = fx->GetComponent<ParticleBurst>();
        ASSERT_TRUE(burst) << path;
        ASSERT_FALSE(burst->particles().empty()) << path;
        // Particles start where the effect was placed and spread out.
        EXPECT_LT(Vec3::distance(burst->particles()[0].position, {1, 2, 3}), 1.0f);
        stepSeconds(3.0f);
        EXPECT_FALSE(h) << path << " is still in the scene";
    }
}

TEST_F(ContentTest, SoundsAreAudibleAndInRange) {
    for (const char* n : {"whistle", "crowd", "crowd_quick", "swish", "swish2", "goal", "rim", "tackle", "tick",
                          "menu_music_1", "menu_music_2", "menu_music_3"}) {
        auto c = Resources::Load<AudioClip>(n);
        ASSERT_TRUE(c) << n;
        EXPECT_GT(c->length(), 0.05f) << n;
        // A clip made on first play knows its length before: the samples fill exactly that.
        EXPECT_TRUE(c->samples.empty()) << n << " was synthesised before anything played it";
        // The length is noted before ensureSamples() fills the clip, or the comparison would only
        // hold the samples against themselves.
        const size_t announced = c->sampleCount();
        c->ensureSamples();
        EXPECT_EQ(c->samples.size(), announced) << n;
        float peak = 0, energy = 0;
        for (float s : c->samples) {
            peak = std::max(peak, std::fabs(s));
            // Summed squares divided by the sample count give the mean power. The limit of 1e-4
            // corresponds to a steady level of 0.01, so one lone click in a long silent clip would
            // not pass.
            energy += s * s;
        }
        EXPECT_LE(peak, 1.0f) << n;
        EXPECT_GT(energy / c->samples.size(), 1e-4f) << n << " is silent";
    }
    // Loading must hand back the clips already filled in the loop: two unfilled ones would both be
    // empty and compare equal.
    EXPECT_NE(Resources::Load<AudioClip>("crowd")->samples, Resources::Load<AudioClip>("crowd_quick")->samples);
}
}  // namespace
