// Cameras and lights: the scene's view and its directional light, as plain data.
#pragma once
#include "platform/core/component.h"
#include "platform/graphics/color.h"

struct CameraRay {
    Vector3 origin{0.0f};
    Vector3 direction{0.0f, 0.0f, 1.0f};
    Vector3 GetPoint(float d) const { return origin + direction * d; }
};

enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };

// Size of what is being drawn to, in pixels; the window keeps it current, headless runs keep
// the default so projections work the same.
struct Viewport {
    static inline int width = 1280;
    static inline int height = 720;
    static float aspect() { return height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1.0f; }
};

class Camera : public Component {
public:
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    Color backgroundColor = Color::hex(0x1a2233);
    CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
    float depth = 0.0f;  // higher draws later
    bool orthographic = false;
    float orthographicSize = 5.0f;  // half height

    // The enabled camera on the active object tagged "MainCamera"; none without one.
    static Camera* main();

    Matrix4 viewMatrix() const;
    Matrix4 projectionMatrix(float aspect = Viewport::aspect()) const;
    // Screen points in pixels, origin bottom-left, z = distance along the view.
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    Vector3 WorldToViewportPoint(const Vector3& world) const;
    CameraRay ScreenPointToRay(const Vector3& screen) const;
};

enum class LightType { Directional, Point };

class Light : public Component {
public:
    LightType type = LightType::Directional;
    Color color = Color::white();
    float intensity = 1.0f;
    // Shines along the object's forward.
    static inline Color ambient = Color(0.38f, 0.38f, 0.42f, 1.0f);
};
