#pragma once

#include "platform/core/refs.h"

namespace Platform {
class BoxCollider;
class MeshRenderer;
class RigidBody;
class SceneObject;
class SphereCollider;
} // namespace Platform

namespace GameHelper {

// The physics and rendering components of one object, looked up once, so that code running every
// physics step reads them without searching. Each reads as null when the object has none (or it is gone).
class QuickReference {
public:
    explicit QuickReference(const Platform::SceneObject& o);

    Platform::Ref<Platform::RigidBody> rigidBody;
    Platform::Ref<Platform::MeshRenderer> meshRenderer;
    Platform::Ref<Platform::BoxCollider> boxCollider;
    Platform::Ref<Platform::SphereCollider> circleCollider;
};

} // namespace GameHelper
