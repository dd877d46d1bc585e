// Camera lookup and projections.
#include "platform/graphics/camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/game_object.h"

// With several candidates, the first enabled camera in the order of the tag search wins; depth
// plays no part.
Camera* Camera::main() {
    for (GameObject* go : GameObject::FindGameObjectsWithTag("MainCamera"))
        for (Camera* c : go->GetComponents<Camera>())
            if (c->enabled()) return c;
    return nullptr;
}

Matrix4 Camera::viewMatrix() const {
    // The world is left-handed (x right, y up, z forward); GL's eye space looks down -z, so the
    // view mirrors z. Triangles therefore reach the screen with clockwise front faces.
    const Transform& t = transform();
    // Built from position and rotation alone, so the object's scale does not stretch the view.
    Matrix4 world = glm::translate(Matrix4(1.0f), t.position()) * glm::toMat4(t.rotation());
    // A point 5 units ahead has z = 5 in the camera's own space and -5 after the mirror, where GL
    // expects it.
    return glm::scale(Matrix4(1.0f), Vector3(1.0f, 1.0f, -1.0f)) * glm::inverse(world);
}

// The aspect is width over height. An orthographic size of 5 at 1280 x 720 spans 5 up and about
// 8.89 to each side.
Matrix4 Camera::projectionMatrix(float aspect) const {
    if (orthographic)
        return glm::ortho(-orthographicSize * aspect, orthographicSize * aspect, -orthographicSize, orthographicSize,
                          nearClipPlane, farClipPlane);
    return glm::perspective(glm::radians(fieldOfView), aspect, nearClipPlane, farClipPlane);
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    Vector4 clip = projectionMatrix() * viewMatrix() * Vector4(world, 1.0f);
    // In perspective w is zero for a point in the camera's own plane; the small stand-by value
    // avoids dividing by it.
    float w = std::fabs(clip.w) > 1e-6f ? clip.w : 1e-6f;
    Vector3 ndc = Vector3(clip) / w;
    float dist = glm::dot(world - transform().position(), transform().forward());
    // Maps -1..1 to 0..1, so the centre of the view is 0.5. The distance is negative behind the
    // camera.
    return {ndc.x * 0.5f + 0.5f, ndc.y * 0.5f + 0.5f, dist};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    Vector3 v = WorldToViewportPoint(world);
    return {v.x * Viewport::width, v.y * Viewport::height, v.z};
}

CameraRay Camera::ScreenPointToRay(const Vector3& screen) const {
    Matrix4 inv = glm::inverse(projectionMatrix() * viewMatrix());
    // The inverse of the viewport mapping: x = 640 of 1280 gives 0. The lower bound of 1 avoids
    // dividing by zero.
    float nx = screen.x / std::max(1, Viewport::width) * 2.0f - 1.0f;
    float ny = screen.y / std::max(1, Viewport::height) * 2.0f - 1.0f;
    Vector4 a = inv * Vector4(nx, ny, -1.0f, 1.0f);
    Vector4 b = inv * Vector4(nx, ny, 1.0f, 1.0f);
    // Undoes the perspective divide for the points on the near and far planes. The ray starts on
    // the near plane, not at the camera, and screen.z is not used.
    Vector3 pa = Vector3(a) / a.w, pb = Vector3(b) / b.w;
    return {pa, Vec3::normalized(pb - pa)};
}
