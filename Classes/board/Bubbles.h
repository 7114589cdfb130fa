#pragma once
#include <string>
#include <vector>

#include "board/RowCol.h"
#include "content/CatalogueRecords.h"
#include "content/LevelRecords.h"
#include "engine/base/Vec2.h"
#include "engine/scene/Node.h"

class b2Body;
class b2World;
class VorodMapLayer;

namespace engine {
class Armature;
}

// Kept for the record type's sake; no rule reads it.
enum BUBBLE_COLOR { BUBBLE_COLOR_NONE = 0 };

#define VOROD_BUBBLE_FLAG(type, name, initial)          \
public:                                                 \
    type get##name() const { return name##_; }          \
    void set##name(type value) { name##_ = value; }     \
                                                        \
private:                                                \
    type name##_ = initial;

// One bubble: its catalogue record, its picture (an armature, tag 8888, that
// is also its body's user data) and its Box2D body held at a grid cell or a
// launcher slot by four springs. The node itself stays at (0, 0). A bubble
// never owns its body past the world: the board deletes the world first and
// the bubble must not touch the body from its destructor.
class Bubbles : public engine::Node {
public:
    static Bubbles* create(const BUBBLE_DATA& data, VorodMapLayer* board);
    bool init(const BUBBLE_DATA& data, VorodMapLayer* board);
    const char* getClassName() const override { return "Bubbles"; }

    // Index into the chance list of the colour the launcher deals next:
    // among the entries whose key sits in the eight rows above the board's
    // first empty row, else among all. draw is one lrand48() value. -1 for
    // an empty list.
    static int chooseChance(const VorodMapLayer& board, std::vector<ObjChance>& chances, long draw);

    // Builds picture and body: onBoard selects the board bubble's body
    // (heavy, 32 px) over the launcher's (weightless, 18 px, bouncing).
    void initBody(b2World* world, b2Body* springAnchor, const RowCol& cell, bool onBoard, int slot);
    void createBody();
    void removeBody();
    // Four springs from the spring anchor at point (board pixels) to the body.
    void addJoint(const engine::Vec2& point);
    void removeJoint();
    // Scrolling takes bodies away from bubbles far from the play and gives them back.
    void concealBody();
    void showBody();
    void showBody2();

    // First row from the top without any bubble; 0 when all hold one.
    static int getBoardRow(const VorodMapLayer& board);

    void setRowColIndex(int row, int col) { rowIndex_ = row; columnIndex_ = col; }
    int getRowIndex() const { return rowIndex_; }
    int getColumnIndex() const { return columnIndex_; }
    b2Body* GetBody() const { return body_; }
    engine::Armature* getArmature() const { return armature_; }
    const BUBBLE_DATA& getData() const { return data_; }
    int getKind() const { return data_.kind; }
    const std::string& getKey() const { return data_.key; }
    bool getOnBoard() const { return onBoard_; }
    bool getHasJoint() const { return hasJoint_; }
    int getSlot() const { return slot_; }

    VOROD_BUBBLE_FLAG(bool, IsMoving, false)
    VOROD_BUBBLE_FLAG(bool, IsCollision, false)
    VOROD_BUBBLE_FLAG(bool, IsRemoving, false)
    VOROD_BUBBLE_FLAG(bool, IsRemove, false)
    VOROD_BUBBLE_FLAG(bool, IsSleep, false)
    VOROD_BUBBLE_FLAG(bool, IsShow, true)
    VOROD_BUBBLE_FLAG(bool, Isfall, false)
    VOROD_BUBBLE_FLAG(bool, IsFunction, false)
    VOROD_BUBBLE_FLAG(int, Lefe, 3)
    VOROD_BUBBLE_FLAG(bool, IsReadyMove, false)
    VOROD_BUBBLE_FLAG(bool, IsHuoQiu, false)
    VOROD_BUBBLE_FLAG(bool, IsZhaDan, false)
    VOROD_BUBBLE_FLAG(bool, IsCaiQiu, false)
    VOROD_BUBBLE_FLAG(bool, IsShanDianRemoving, false)
    VOROD_BUBBLE_FLAG(int, IRemoveIndex, 0)
    VOROD_BUBBLE_FLAG(bool, IsWaitRemove, false)
    VOROD_BUBBLE_FLAG(bool, IsHuoQiuMoving, false)
    VOROD_BUBBLE_FLAG(bool, IsNeedRemove, false)
    VOROD_BUBBLE_FLAG(bool, IsReadyShow, true)
    VOROD_BUBBLE_FLAG(bool, IsSkill, false)
    VOROD_BUBBLE_FLAG(bool, IsSkip, false)
    VOROD_BUBBLE_FLAG(bool, IsRemoveBack, false)
    VOROD_BUBBLE_FLAG(int, Num, 0)
    VOROD_BUBBLE_FLAG(bool, IsShootBubble, false)

private:
    // The armature's name: the animation name, filled with the gem colour
    // for gems.
    std::string armatureName() const;
    bool isGemPattern() const { return data_.animationMode == "1"; }
    // Where the body goes: the launcher slot without a cell, else the cell.
    engine::Vec2 homePosition() const;

    bool onBoard_ = false;
    int rowIndex_ = -1;
    int columnIndex_ = -1;
    bool hasJoint_ = false;
    int slot_ = 0;
    b2World* world_ = nullptr;
    b2Body* springAnchor_ = nullptr;
    b2Body* body_ = nullptr;
    BUBBLE_COLOR bubbleColor_ = BUBBLE_COLOR_NONE;
    LEVELDATA levelCell_;
    BUBBLE_DATA data_;
    engine::Armature* armature_ = nullptr;
    VorodMapLayer* board_ = nullptr;
};

#undef VOROD_BUBBLE_FLAG
