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
class LevelReport;
class BoardRules;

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
    // A board bubble from a level cell: the catalogue record of its key with
    // the cell's gem flag and gem colour, and the cell's cover.
    static Bubbles* create(const LEVELDATA& cell, VorodMapLayer* board);
    bool init(const LEVELDATA& cell, VorodMapLayer* board);
    // A launcher bubble of a colour chosen by chooseChance from one lrand48()
    // draw; null (logged) when the level has no chance list.
    static Bubbles* createReadyBubble(VorodMapLayer* board);
    const char* getClassName() const override { return "Bubbles"; }

    // The bubble a picture (tag 8888) belongs to; null for any other node.
    static Bubbles* ofPicture(const engine::Node* picture);
    // The bubble whose picture is the body's user data, or null.
    static Bubbles* ofBody(b2Body* body);

    // Index into the chance list of the colour the launcher deals next:
    // among the entries whose key sits in the eight rows above the board's
    // first empty row, else among all. draw is one lrand48() value. -1 for
    // an empty list.
    static int chooseChance(const VorodMapLayer& board, std::vector<ObjChance>& chances, long draw);
    // The candidates of that choice, as indices into the chance list.
    static std::vector<int> candidateChances(const VorodMapLayer& board, std::vector<ObjChance>& chances);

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

    // Movements of the picture. While the shot flies (isHuoQiuMoving) the
    // first three do nothing, so its flight animation is never replaced.
    void playRound();
    void playMoving();
    // Plays "<animation name>_<movement>" once, then returns to the idle loop.
    void playArmature(const std::string& movement);
    // Black hole: false, unchanged, with one life left; else one life less.
    bool reduceLife();
    void playHit();
    void playHit01();

    // The pop of a bubble of a cleared group. The level hears of it at once
    // (goal counting); after iRemoveIndex x 0.07 s it scores by kind, lets
    // the rules break what its pop breaks (a lightning bubble fires its row
    // again), sounds, and plays its removal, whose frame event starts the
    // goal item's flight, before leaving.
    void removeBubble();
    // Skills turn the shooter into a fireball, bomb or colour ball.
    void changeToHuoQiu();
    void changeToZhaDan();
    void changeToCaiQiu();
    // A skill ball's end: the level hears of it at once, then its removal plays.
    void removeZhaDan();
    void removeCaiQiu();
    void changeBaoshiColor(int colour);

    // Removal at once, without score; the later forms wait 0.1 s.
    void removeBubble2();
    void removeBubbleLater();
    void guanziRemoveBubble();
    // A fireball that left the top: no body, its removal animation, gone at its end.
    void removeHuoQiu();
    // The bubble lost its support (fallBubble) or is thrown after a win
    // (fallBubble2): it leaves the springs and collides only with what is
    // not a board bubble.
    void fallBubble();
    void fallBubble2();
    void removeYunduo();
    engine::Armature* getCover() const { return cover_; }
    const LEVELDATA& getLevelCell() const { return levelCell_; }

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
    // Seconds a fallen bubble has lain still outside the jars.
    VOROD_BUBBLE_FLAG(float, StrandedTime, 0.f)

private:
    // The armature's name: the animation name, filled with the gem colour
    // for gems.
    std::string armatureName() const;
    bool isGemPattern() const { return data_.animationMode == "1"; }
    // Where the body goes: the launcher slot without a cell, else the cell.
    engine::Vec2 homePosition() const;
    void addFunction();
    void removeBubbleCallback();
    void replaceArmature(const std::string& name, int zOrder);
    void changeToSkill(const char* armatureName, bool fireball, bool bomb, bool colourBall);
    // Plays a removal movement and leaves the parent when it ends.
    void playRemovalThenLeave(const char* movement);
    LevelReport* levelLayer() const;
    // The board's rules; null for a board built without them.
    BoardRules* rules() const;
    void startFall(float density, float friction);
    // The animation name, with the gem colour filled in for gems, plus suffix.
    std::string movementName(const char* suffix) const;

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
    engine::Armature* cover_ = nullptr;
    bool laterRemovalScheduled_ = false;
    VorodMapLayer* board_ = nullptr;
};

#undef VOROD_BUBBLE_FLAG
