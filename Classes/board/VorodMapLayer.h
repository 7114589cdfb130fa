#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "board/RowCol.h"
#include "board/launcher/Launcher.h"
#include "engine/base/Vec2.h"
#include "engine/scene/Layer.h"

class b2Body;
class b2World;
class BoardRules;
class BottomGuanzi;
class Bubbles;
class ContactListener;
class LevelPapasData;
class LevelReport;
class MoveLayer;
class spotContainer;
class NewVorodDown;

namespace engine {
class Sprite;
class Touch;
}

// The board of a level: a 200 x 11 hexagonal grid of bubbles inside the
// level's Box2D world. Board coordinates are design pixels local to this
// layer (720 wide); the layer itself is shifted to stand centred on wide
// screens. The layer owns the world from creation on and deletes it.
class VorodMapLayer : public engine::Layer {
public:
    // The board of a loaded level, reporting to the level that hosts it (null
    // for a board on its own). The level data must outlive the board.
    static VorodMapLayer* create(int level, const LevelPapasData& data, LevelReport* report, b2World* world);
    bool init(int level, const LevelPapasData& data, LevelReport* report, b2World* world);
    ~VorodMapLayer() override;
    const char* getClassName() const override { return "VorodMapLayer"; }

    // --- grid geometry
    // Centre of a cell in board coordinates, scroll offset included.
    engine::Vec2 getPosByRowAndCol(int row, int col) const;
    // The free cell nearest to the point; among equal distances the cell
    // scanned last wins. (0, 0) when every cell is taken: placeBubble then
    // refuses it, so a shot with nowhere to go is dropped without effect.
    FloatRowCol GetRowColByPos(int x, int y) const;
    // The contact listener's form; the extra point plays no part.
    FloatRowCol GetRowColByPos(int x, int y, const engine::Vec2& ignored) const;
    // True when no bubble on the board blocks the point (aim guide).
    bool GetRowColIsNullByPos(int x, int y) const;

    // Launcher slots relative to the launcher sprite: 1 shooter, 2 next,
    // 9 and 10 for bubbles thrown at the end; (0, 0) for any other.
    engine::Vec2 getReadyPos(int slot) const;

    // --- grid content. Bubbles are owned by the bubble container; the grid
    // only points at them.
    Bubbles* getBubbleAt(int row, int col) const { return IsValidPos(row, col) ? bubbleGrid_[row][col] : nullptr; }
    // Puts a bubble into a free valid cell and at the end of the board list.
    // Refuses (false, logged) an occupied or invalid cell.
    bool placeBubble(int row, int col, Bubbles* bubble);
    // Empties a cell and drops its bubble from the board list.
    void clearCell(int row, int col);
    std::vector<Bubbles*>& getBoardBubbles() { return boardBubbles_; }
    // The last row holding a bubble (picture or not), -1 for an empty grid;
    // kept up to date by placeBubble and clearCell.
    int getLowestOccupiedRow() const { return lowestOccupiedRow_; }
    // Bubbles placed so far: grows whenever the board list gains one.
    unsigned long getPlacementCount() const { return placements_; }
    NewVorodDown* getDownObjectAt(int row, int col) const;
    void setDownObjectAt(int row, int col, NewVorodDown* tile);

    // --- physics
    void initBox2d();
    // The walls; made when the opening scroll ends.
    void setBroundBox();
    // The jars and fur-ball slots at the bottom; made when the opening
    // scroll ends, once.
    void initDownLayer();
    BottomGuanzi* getBottomGuanzi() const { return bottomGuanzi_; }
    b2World* getWorld() const { return world_; }
    b2Body* getAnchorBody() const { return anchorBody_; }
    b2Body* getSecondAnchorBody() const { return secondAnchorBody_; }
    b2Body* getTopBody() const { return topBody_; }
    b2Body* getWallBody() const { return wallBody_; }
    ContactListener* getContactListener() const { return contactListener_.get(); }

    // --- play. Creates the scroller (which places the level's bubbles and
    // may start the opening scroll), the rules and the aim guide; kept out of create()
    // so the grid and bodies can be built and examined on their own. Without
    // a maker the board plays without rules.
    using RulesMaker = std::function<BoardRules*(VorodMapLayer*)>;
    void initLevelObjects(const RulesMaker& makeRules);
    MoveLayer* getScroller() const { return scroller_; }
    BoardRules* getRules() const { return rules_; }
    spotContainer* getAimGuide() const { return aimGuide_; }
    // The launcher: aiming and firing, the shooter and next bubble, their
    // promotion and swap.
    Launcher& getLauncher() { return launcher_; }
    const Launcher& getLauncher() const { return launcher_; }

    // One frame: the physics step, then pictures follow bodies, the shot
    // keeps its speed, and scroller, aim guide and launcher run in turn.
    void update(float dt) override;
    // Touches in screen coordinates; only the first finger aims and fires.
    bool onTouchBegan(engine::Touch* touch) override;
    // The touch stands on the launcher, where a tap swaps its bubbles.
    bool isTouchOnLauncher(const engine::Touch* touch) const;
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;

    // --- state shared with the launcher, scroller and rules
    float getScrollOffset() const { return scrollOffset_; }
    void setScrollOffset(float offset) { scrollOffset_ = offset; }
    const FloatRowCol& getLandingCell() const { return landingCell_; }
    void setLandingCell(const FloatRowCol& cell) { landingCell_ = cell; }
    engine::Layer* getBubbleContainer() const { return bubbleContainer_; }
    engine::Sprite* getLauncherSprite() const { return launcherSprite_; }
    // The level the board reports to; null for a board on its own.
    LevelReport* getLevelLayer() const { return levelReport_; }
    int getLevel() const { return level_; }
    // The loaded level the board was made from.
    const LevelPapasData& getLevelData() const { return *levelData_; }

    bool getIsBubblesMoving() const { return bubblesMoving_; }
    void setIsBubblesMoving(bool moving) { bubblesMoving_ = moving; }
    bool getIsReadyForPlay() const { return readyForPlay_; }
    void setIsReadyForPlay(bool ready) { readyForPlay_ = ready; }
    bool getIsCompleted() const { return completed_; }
    void setIsCompleted(bool completed) { completed_ = completed; }

private:
    void readScreenLayout();
    engine::Vec2 toBoardPoint(const engine::Touch* touch) const;
    void syncBodies();

    MoveLayer* scroller_ = nullptr;
    BoardRules* rules_ = nullptr;
    BottomGuanzi* bottomGuanzi_ = nullptr;
    spotContainer* aimGuide_ = nullptr;
    Launcher launcher_{*this};

    bool bubblesMoving_ = false;
    float scrollOffset_ = 0.f;
    std::vector<Bubbles*> boardBubbles_;
    Bubbles* bubbleGrid_[kBoardRows][kBoardColumns] = {};
    int bubblesInRow_[kBoardRows] = {};
    int lowestOccupiedRow_ = -1;
    unsigned long placements_ = 0;
    NewVorodDown* downGrid_[kBoardRows][kBoardColumns] = {};
    std::unique_ptr<ContactListener> contactListener_;
    bool readyForPlay_ = false;
    b2World* world_ = nullptr;
    b2Body* anchorBody_ = nullptr;
    b2Body* secondAnchorBody_ = nullptr;
    b2Body* topBody_ = nullptr;
    b2Body* wallBody_ = nullptr;
    LevelReport* levelReport_ = nullptr;
    engine::Sprite* launcherSprite_ = nullptr;
    FloatRowCol landingCell_;
    bool completed_ = false;
    engine::Layer* bubbleContainer_ = nullptr;
    int level_ = 0;
    const LevelPapasData* levelData_ = nullptr;
    // Board column width and the wide-screen flag of the screen layout.
    float designWidth_ = 720.f;
    bool isWideScreen_ = false;
    // Fixture markers of the two side walls; retained here, since a fixture
    // does not own what it points at.
    engine::Node* wallMarkers_[2] = {};
};
