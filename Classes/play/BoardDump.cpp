/*
 * Turns the running level into a rapidjson tree that a caller can place in a larger dump. The
 * describe method walks from scene to layer to board, gives null if a link is absent, and
 * otherwise fills one object with the help of the functions in the unnamed namespace. They all
 * build with the caller's allocator, so the result must not outlive the document that owns it.
 * Positions pass through one conversion, so bubbles and aim dots share the board's coordinates,
 * while the shooter's point is given in world space.
 */
#include "play/BoardDump.h"

#include <box2d/box2d.h>

#include "board/Bubbles.h"
#include "board/MoveLayer.h"
#include "board/VorodMapLayer.h"
#include "board/spotContainer.h"
#include "engine/animation/Armature.h"
#include "engine/scene/Sprite.h"
#include "play/DizurevevLayer.h"
#include "play/DizurevevScene.h"

namespace {

using Allocator = rapidjson::Document::AllocatorType;

// A point becomes a two-element array, x first: (12, 40) is written as [12,40].
rapidjson::Value point(const engine::Vec2& p, Allocator& a) {
    rapidjson::Value value(rapidjson::kArrayType);
    value.PushBack(p.x, a);
    value.PushBack(p.y, a);
    return value;
}

// A missing bubble gives JSON null, so an empty launcher slot stays distinct from a bubble with an
// empty key. Passing the allocator makes rapidjson copy the characters, so the dump does not
// depend on the bubble's own string.
rapidjson::Value keyOf(const Bubbles* bubble, Allocator& a) {
    if (!bubble) return rapidjson::Value(rapidjson::kNullType);
    return rapidjson::Value(bubble->getKey().c_str(), a);
}

// Pictures live in the bubble container, which the scroll shifts; the dump
// gives them where they stand on the board.
engine::Vec2 boardPosition(const VorodMapLayer& board, const engine::Node& node) {
    // A node's position is relative to its parent, so it goes up to world space and back down into
    // the board. Without a parent there is nothing to convert from, and the raw position is
    // returned.
    const engine::Node* parent = node.getParent();
    if (!parent) return node.getPosition();
    return board.convertToNodeSpace(parent->convertToWorldSpace(node.getPosition()));
}

rapidjson::Value gridBubbles(const VorodMapLayer& board, Allocator& a) {
    rapidjson::Value list(rapidjson::kArrayType);
    for (int row = 0; row < kBoardRows; ++row) {
        // The row length depends on the row, so the bound is asked for again each time.
        for (int col = 0; col < columnsInRow(row); ++col) {
            const Bubbles* bubble = board.getBubbleAt(row, col);
            // Empty cells are left out, so a reader must use row and col, not the index in the
            // list.
            if (!bubble) continue;
            const engine::Armature* picture = bubble->getArmature();
            rapidjson::Value entry(rapidjson::kObjectType);
            entry.AddMember("row", row, a);
            entry.AddMember("col", col, a);
            entry.AddMember("key", keyOf(bubble, a), a);
            entry.AddMember("kind", bubble->getKind(), a);
            entry.AddMember("hasBody", bubble->GetBody() != nullptr, a);
            entry.AddMember("shown", picture != nullptr && picture->isVisible(), a);
            // A bubble without a picture is still listed, with shown false and position null.
            if (picture) {
                entry.AddMember("position", point(boardPosition(board, *picture), a), a);
            } else {
                entry.AddMember("position", rapidjson::Value(rapidjson::kNullType), a);
            }
            // PushBack moves the entry and leaves it null, which is why a fresh object is made for
            // each bubble.
            list.PushBack(entry, a);
        }
    }
    return list;
}

rapidjson::Value launcher(const VorodMapLayer& board, Allocator& a) {
    rapidjson::Value value(rapidjson::kObjectType);
    value.AddMember("shooter", keyOf(board.getLauncher().getShooterBubble(), a), a);
    value.AddMember("next", keyOf(board.getLauncher().getNextBubble(), a), a);
    value.AddMember("busy", board.getLauncher().getIsShooterBusy(), a);
    value.AddMember("exchanging", board.getLauncher().getIsExchanging(), a);
    value.AddMember("promotionPending", board.getLauncher().getIsPromotionPending(), a);
    // Where the shooter stands on the screen: the point a scripted shot aims from.
    value.AddMember("shooterPoint", point(board.convertToWorldSpace(board.getReadyPos(1)), a), a);
    return value;
}

rapidjson::Value aimDots(const VorodMapLayer& board, Allocator& a) {
    rapidjson::Value list(rapidjson::kArrayType);
    const spotContainer* guide = board.getAimGuide();
    // Without a guide the list is empty rather than null, the same as when no dot is visible.
    if (!guide) return list;
    for (const engine::Sprite* dot : guide->getDots()) {
        if (dot && dot->isVisible()) list.PushBack(point(boardPosition(board, *dot), a), a);
    }
    return list;
}

} // namespace

rapidjson::Value BoardDump::describe(const DizurevevScene* scene, Allocator& a) {
    // Each step passes a null on, so one test of the board covers a missing scene, layer or board.
    const DizurevevLayer* level = scene ? scene->getGameLayer() : nullptr;
    const VorodMapLayer* board = level ? level->getMapLayer() : nullptr;
    if (!board) return rapidjson::Value(rapidjson::kNullType);

    rapidjson::Value value(rapidjson::kObjectType);
    value.AddMember("level", level->getLevel(), a);
    value.AddMember("shotsLeft", level->getLaveBubbleNum(), a);
    value.AddMember("bubbles", gridBubbles(*board, a), a);
    rapidjson::Value landing(rapidjson::kArrayType);
    landing.PushBack(board->getLandingCell().row, a);
    landing.PushBack(board->getLandingCell().col, a);
    // The array is moved into the object here, so both numbers must be pushed before this line.
    value.AddMember("landingCell", landing, a);
    value.AddMember("scrollOffset", board->getScrollOffset(), a);
    const MoveLayer* scroller = board->getScroller();
    value.AddMember("openingDone", scroller != nullptr && scroller->getIsOpeningDone(), a);
    value.AddMember("readyForPlay", board->getIsReadyForPlay(), a);
    value.AddMember("launcher", launcher(*board, a), a);
    const b2World* world = board->getWorld();
    value.AddMember("bodyCount", world ? world->GetBodyCount() : 0, a);
    value.AddMember("aimDots", aimDots(*board, a), a);
    return value;
}
