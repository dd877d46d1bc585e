// The match camera: follows the ball or its holder in one of the views the HUD cycles through.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/core/core.h"
#include "platform/graphics/color.h"

class UISlider;
class Camera;
class InGameState;
class Sphere;
class MeshRenderer;
class SkinnedMeshRenderer;
class Material;

class Camera_Game final : public Behaviour {
public:
    // The stands begin this far past the lines (the run-off and the first step); the camera stays short of them.
    static constexpr float kStandsRunOff = 2.5f;
    enum class CameraState { ABOVE = 0, NORMAL = 1, FAR = 2, BEHIND = 3, LOW_CAMERA = 4 };
    // Shared by the scene and kept from one match to the next until set again.
    static inline CameraState state = CameraState::NORMAL;
    static void resetStatics() { state = CameraState::NORMAL; }
    // Whether players close to the lens fade out; nothing is drawn headless, so nothing fades there.
    static inline bool fadesNearPlayers = true;

    // View offsets as fractions of 100; the working store of the offset (set in the scene).
    Handle<UISlider> camX, camY;
    Handle<InGameState> inGame;
    bool isShooting = true;
    bool isPassing = false;
    bool isScored = false;
    Handle<GameObject> ball;       // the ball's object
    Handle<GameObject> ballOwner;  // kept while the ball is loose
    Handle<Camera> thisCamera;
    Handle<Sphere> sphere;
    Vector3 target{0.0f};
    Vector3 targetOffsetPos{0.0f};
    Vector3 oldPos{0.0f};
    Vector3 oldTarget{0.0f};
    float smoothTime = 0.1f;

    void Start() override;
    void LateUpdate() override;

    void updateCameraStates();
    // Makes scenery between the ball and the camera see-through, and gives back its own look to
    // whatever no longer stands between them.
    void raycastCamera();
    // Every see-through object takes its own look again.
    void restoreSeeThrough();
    bool isSeeThrough(const MeshRenderer* r) const;
    // Players closer to the camera than the near plane plus a margin fade out, so none is seen
    // cut open by the plane; at the plane they are gone. Returns the player's opacity (1: drawn as is).
    void fadeNearPlayers();
    float playerOpacity(const GameObject* player) const;

    static Vector3 offsetFor(CameraState s);

private:
    void followBall();
    void behindView(GameObject* holder, const Vector3& ballPos);
    void setNearClip(float v);
    // Puts the behind view's camera at `wanted`, kept on the court's side of the stands, framing `subject`.
    void placeOffStands(const Vector3& wanted, const Vector3& subject);
    float sliderValue(const Handle<UISlider>& s, float fallback) const;
    void setSlider(const Handle<UISlider>& s, float v, float& fallback);
    GameObject* ringTagged(const char* tag) const;
    std::vector<Handle<GameObject>> rings_;
    struct SeeThrough {
        Handle<MeshRenderer> renderer;
        std::string shader;
        Color color;
        bool hit = false;
    };
    std::vector<SeeThrough> seeThrough_;
    struct FadedPart {
        Handle<MeshRenderer> renderer;
        Handle<SkinnedMeshRenderer> skinned;  // a figure's body part, when not a plain mesh
        std::shared_ptr<Material> own;    // the shared look it goes back to
        std::shared_ptr<Material> faded;  // its copy with the alpha lowered, kept for the next fade
    };
    struct NearPlayer {
        Handle<GameObject> player;
        std::vector<FadedPart> parts;
        float opacity = 1.0f;
    };
    std::vector<NearPlayer> nearPlayers_;
    void setOpacity(NearPlayer& p, float opacity);
    static NearPlayer nearPlayerOf(GameObject* player);
    bool nearPrepared_ = false;
    bool passRan_ = false;  // the see-through pass ran this frame
    // Used when the scene gives no sliders, so the offsets still work.
    float camXValue_ = 0.18f;
    float camYValue_ = 0.17f;
};
