#pragma once
#include <cstdint>

#include <box2d/box2d.h>

#include "engine/scene/Node.h"

// Physics runs in metres; the board is laid out in design pixels.
constexpr float kPixelsPerMetre = 32.f;
constexpr float kMetresPerPixel = 0.03125f;

// Tags of the nodes that physics bodies carry as user data, by which the
// contact listener tells what touched what.
namespace BoardTag {
constexpr int kBubblePicture = 8888;
constexpr int kTopBody = 9999;
constexpr int kSideWall = 65824;
constexpr int kFurBallHolder = 75682;
constexpr int kBubbleRemoving = 75687;
constexpr int kCompletionGlow = 76532;
constexpr int kFirstJarSensor = 50001;
constexpr int kLastJarSensor = 50005;
constexpr int kFirstJarSolid = 50011;
constexpr int kLastJarSolid = 50015;
// Action tag of a launcher bubble's move into its slot and the pause after it.
constexpr int kLauncherMoveAction = 999999;
} // namespace BoardTag

// Collision categories of the board's bodies.
namespace BoardCategory {
constexpr uint16_t kStatic = 0x0001;
constexpr uint16_t kBubble = 0x0002;
constexpr uint16_t kFalling = 0x0004;
constexpr uint16_t kFallingMask = 0xFFFD;
} // namespace BoardCategory

inline engine::Node* nodeOfBody(b2Body* body) {
    return body ? reinterpret_cast<engine::Node*>(body->GetUserData().pointer) : nullptr;
}

inline void setNodeOfBody(b2Body* body, engine::Node* node) {
    if (body) body->GetUserData().pointer = reinterpret_cast<uintptr_t>(node);
}

inline engine::Node* nodeOfFixture(b2Fixture* fixture) {
    return fixture ? reinterpret_cast<engine::Node*>(fixture->GetUserData().pointer) : nullptr;
}
