// The court's measures against the throws: accurate shots from every range come down on the rim, stronger ones go long.
#include <cmath>
#include <optional>

#include "basket_match_fixture.h"
#include "platform/animation/animation.h"

namespace {
// Records the ball's first touch of a hoop part and where the ball was in the hoop's frame.
class HoopProbe : public Behaviour {
public:
    std::optional<Vector3> firstTouch;  // ball centre in the hoop's frame
    void OnCollisionEnter(const Collision& c) override {
        if (firstTouch || !c.gameObject || !c.gameObject->CompareTag("Ball")) return;
        Transform& hoop = gameObject()->CompareTag("PlayerRing") || gameObject()->CompareTag("OponentRing")
                              ? transform()
                              : *transform().parent();
        firstTouch = hoop.InverseTransformPoint(c.gameObject->transform().position());
    }
};

struct Range {
    const char* name;
    float distance;  // from the ball at release to the attacked point
    float accurate;  // the computer side's factor for the range
};
const Range kRanges[] = {{"short", 3.5f, 1.5f}, {"medium", 5.75f, 1.3f}, {"long", 8.0f, 1.05f}, {"extra long", 10.5f, 1.05f}};

class ThrowRanges : public BasketMatchFixture {
protected:
    struct Flight {
        std::optional<Vector3> rimTouch;  // ball centre in the hoop frame at its first rim touch
        bool rimBeforeFloor = false;
        float beyondAtRimHeight = -100.0f;  // how far past the rim centre the ball first came down to rim height
        float peak = 0.0f;
    };

    // A computer shooter throws at the hoop at -z with factor k from `distance`, standing `angle`
    // degrees off the court's long axis; `board` false takes the board away.
    Flight shoot(float distance, float k, bool board, float angle = 0.0f) {
        load();
        Player* p = cpu(0);
        keepOnly({p});
        TeamManagementScript::enemySmallThrow = TeamManagementScript::enemyMediumThrow = k;
        TeamManagementScript::enemyLargeThrow = TeamManagementScript::enemyxLargeThrow = k;
        GameObject* hoopObj = GameObject::FindWithTag("PlayerRing");
        // Only the flight is under test here: the hoop's judging would move a ball it scores.
        Destroy(hoopObj->GetComponent<Ring>());
        auto* rimProbe = hoopObj->AddComponent<HoopProbe>();
        GameObject* boardObj = hoopObj->transform().Find("Board")->gameObject();
        if (!board) boardObj->GetComponent<BoxCollider>()->setEnabled(false);

        const float rise = CourtLayout::rimHeight - CourtLayout::shotReleaseHeight;
        const float flat = std::sqrt(distance * distance - rise * rise);
        // The ball leaves 0.9 in front of the shooter, who faces the hoop.
        const float a = angle * 3.14159265f / 180.0f;
        const Vector3 out{std::sin(a), 0.0f, std::cos(a)};
        giveBall(p, Vector3(0.0f, 0.0f, -CourtLayout::hoopZ) + out * (flat + 0.9f), -out);
        p->state = Player::Player_State::SHOOTING;
        p->timeToBeSelectable = 2.0f;  // as every shooter is, so it does not catch its own release
        p->temporallyUnselectable = true;
        p->playShootBallAnimation();

        Flight f;
        bool released = false, onFloor = false;
        float lastY = 100.0f;
        for (int i = 0; i < 240 && !onFloor; ++i) {
            step();
            if (!released) {
                released = !ball()->owner;
                if (released) {
                    EXPECT_NEAR(ball()->distThrowed, distance, 0.05f);
                }
                continue;
            }
            Vector3 b = ball()->transform().position();
            f.peak = std::max(f.peak, b.y);
            if (!f.rimTouch && rimProbe->firstTouch) {
                f.rimTouch = rimProbe->firstTouch;
                f.rimBeforeFloor = true;
            }
            const float contactY = CourtLayout::rimHeight + CourtLayout::ballRadius;
            if (f.beyondAtRimHeight < -99.0f && lastY > contactY && b.y <= contactY && ballBody()->velocity().y < 0.0f)
                f.beyondAtRimHeight = -Vec3::dot(Vector3(b.x, 0.0f, b.z + CourtLayout::hoopZ), out);  // past the rim, away from the shooter
            lastY = b.y;
            onFloor = b.y < CourtLayout::ballRadius + 0.05f;
        }
        EXPECT_TRUE(released) << "the shoot clip never released the ball";
        return f;
    }
};

TEST_F(ThrowRanges, AccurateThrowFromEveryRangeComesDownOnTheRimFromAbove) {
    for (const Range& r : kRanges) {
        SCOPED_TRACE(r.name);
        Flight f = shoot(r.distance, r.accurate, true);
        ASSERT_TRUE(f.rimTouch.has_value()) << "never touched the rim";
        EXPECT_TRUE(f.rimBeforeFloor);
        EXPECT_GT(f.rimTouch->y, 0.0f) << "touched the rim from below";
        EXPECT_LT(f.peak, CourtLayout::ballHeightGuard) << "the height guard would catch it";
    }
}

// A person shoots from the wings too: the board drops a long throw from there onto the rim as it
// does one from straight in front (a plain bounce slid it along the board, past the rim).
TEST_F(ThrowRanges, AccurateThrowFromTheWingComesDownOnTheRimToo) {
    for (const Range& r : kRanges)
        for (float angle : {-40.0f, 25.0f}) {
            SCOPED_TRACE(std::string(r.name) + " at " + std::to_string(angle));
            Flight f = shoot(r.distance, r.accurate, true, angle);
            ASSERT_TRUE(f.rimTouch.has_value()) << "never touched the rim";
            EXPECT_GT(f.rimTouch->y, 0.0f) << "touched the rim from below";
        }
}

TEST_F(ThrowRanges, AThrowFifteenHundredthsStrongerLandsLong) {
    for (const Range& r : kRanges) {
        SCOPED_TRACE(r.name);
        Flight acc = shoot(r.distance, r.accurate, false);
        Flight strong = shoot(r.distance, r.accurate + 0.15f, false);
        EXPECT_GT(strong.beyondAtRimHeight, acc.beyondAtRimHeight + 0.2f);
        EXPECT_GT(strong.beyondAtRimHeight, CourtLayout::rimRadius) << "came down on the rim";
    }
}
}  // namespace
