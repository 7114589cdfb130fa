#pragma once
#include <memory>
#include <vector>

#include "board/BoardRules.h"
#include "board/RowCol.h"
#include "content/CatalogueRecords.h"
#include "engine/base/Vec2.h"

class b2Fixture;
class b2World;
class Bubbles;
class ContactListener;
class BubbleKindRules;
class LevelReport;
class VorodMapLayer;

namespace engine {
class Armature;
}

// The board's rules after each physics step: the contact lists the listener
// filled become attached shots, popped groups, dropped bubbles and jar
// catches. Also the end of a level: the watch after the last shot and the
// completion sequence with its bonus throw. A node without a picture so it
// can schedule callbacks and run delayed steps; the board's frame update
// calls update(), it never schedules that itself.
class RemoveLogic : public BoardRules {
public:
    static RemoveLogic* create(VorodMapLayer* board);
    bool Init(VorodMapLayer* board);
    ~RemoveLogic() override;
    const char* getClassName() const override { return "RemoveLogic"; }

    // The frame dispatch: shot rules (not while the board completes), then
    // jars, fur balls and sounds.
    void update(float dt) override;

    // The bubble whose picture is the fixture's body's user data, or null.
    Bubbles* getBubbleByFixture(b2Fixture* fixture);

    // --- attaching
    void disposeContactBall();
    // A new board bubble from the record, fixed in the cell on its springs.
    Bubbles* fixationNewBubble(const BUBBLE_DATA& data, const RowCol& cell);

    // --- groups and clearing
    // Breadth-first from the bubble's cell over neighbours with the same
    // catalogue key; the bubble's own cell first, then in walk order. Only
    // the key counts: flags and kinds are not looked at. Empty for null.
    std::vector<RowCol> findSameBubble(Bubbles* bubble) const;
    // The same group when it holds 3 or more cells, else empty.
    std::vector<RowCol> findClearBubble(Bubbles* bubble) const;
    // Clears the group of a just-fixed bubble and reports the combo.
    void execClearBubble(Bubbles* bubble);
    // Pops the listed cells' bubbles 0.07 s apart, in list order.
    void clearBubble(const std::vector<RowCol>& cells);
    // Takes one bubble off the board and starts its pop; null is ignored.
    void removeBubble(Bubbles* bubble);

    // --- support
    // Occupied cells without a path to row 0, in row then column order.
    // Bubbles waiting for or playing their removal carry no support.
    std::vector<RowCol> checkFallBubble() const;
    // Drops (or pops in place, by kind) the listed cells' bubbles.
    void FallBubble(const std::vector<RowCol>& cells);
    // checkFallBubble, then FallBubble on its result.
    void runFallCheck() override;

    // --- jars and sounds
    void disposeGatherBall();
    void disposeMusic();
    // A fallen bubble that has come to rest outside the jars (on a ledge
    // between two of them) is taken away unscored after this long, so the
    // end of the level does not wait for it forever.
    static constexpr float kStrandedFallerSeconds = 2.f;
    void dropStrandedFallers(float dt);

    // --- rules of the bubble kinds and skill shots (they live in BubbleKindRules)
    bool checkLightningBall(Bubbles* bubble) override;
    void checkRoundBall(Bubbles* bubble) override;
    void checkRoundYunDuo(Bubbles* bubble);
    void checkGroundGem(Bubbles* bubble);

    // --- end of level
    // After the last shot: looks every 0.5 s; once no bubble flies, falls or
    // pops, logs "GameOverUpdate11 ..." and calls gameOver() on the level.
    void checkGameOver();
    void checkGameOverUpdate(float dt);
    // The goal is reached: a shot still flying is removed and the sequence
    // retried 0.5 s later; then row 0 and the launcher are emptied, the rest
    // of the board drops, and 0.2 s later the shots left are thrown, one
    // every 0.1 s, into the jars. gameOver() once the last has settled.
    // Only the first call that gets that far counts.
    void completiong();
    void checkUpdate(float dt);
    void throwBubble();
    void checkThrowBubbleUpdate(float dt);
    // The launcher's two bubbles pop and the board forgets them.
    void clerReadyBubble();

    VorodMapLayer* getBoard() const { return board_; }
    b2World* getWorld() const { return world_; }
    ContactListener* getListener() const { return listener_; }
    BubbleKindRules* getKindRules() const { return kindRules_.get(); }
    // The level the board reports to; null for a board on its own.
    LevelReport* getLevelLayer() const;
    int getComboCount() const override { return comboCount_; }
    bool getIsCompletionStarted() const { return completionStarted_; }
    // The end-of-level watch or the completion steps are running.
    bool getIsWatchingGameOver() const { return watchingGameOver_; }

private:
    // The shot is replaced by a bubble fixed in the landing cell (or, for a
    // skill ball at the top, by its end animation there).
    void attachShot(Bubbles* shot, bool atTop);
    RowCol landingCell() const;
    // A cell's centre in the bubble container, which moves with the scroll.
    engine::Vec2 containerPosition(const RowCol& cell) const;
    void playLightball();
    static void playOnceThenRemove(engine::Armature* armature, const char* movement);
    // Out of its grid cell if it sits in one, and out of the board's list.
    void takeOffBoard(Bubbles* bubble);
    // Every bubble whose picture is the user data of a body of the world.
    std::vector<Bubbles*> bubblesInWorld() const;
    // A bubble flies, falls, waits for or plays its removal (and, when asked,
    // a removal animation still plays in the bubble container).
    bool isBoardBusy(bool countRemovalAnimations) const;
    // One shot left over, thrown up from the launcher to fall into the jars.
    void throwOneBubble();

    Bubbles* lastFixtureBubble_ = nullptr;
    VorodMapLayer* board_ = nullptr;
    b2World* world_ = nullptr;
    ContactListener* listener_ = nullptr;
    // Consecutive shots that cleared a group.
    int comboCount_ = 0;
    bool completionStarted_ = false;
    bool watchingGameOver_ = false;
    std::unique_ptr<BubbleKindRules> kindRules_;
};
