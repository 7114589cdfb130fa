#pragma once
#include <vector>

#include "engine/scene/Node.h"

class b2Body;
class b2World;
class LevelPapasData;
class LevelReport;
class MoveLayerUtility;
class NewVorodDown;
class VorodMapLayer;

// Builds the level's board and keeps its lowest bubble inside a band at a
// fixed height above the launcher, by moving the kinematic anchor body the
// board hangs from. At the start it runs the opening scroll of a tall level;
// the walls, jars, bubble bodies and the launcher appear only when that ends.
// Not scheduled by itself: the board's frame update calls update().
class MoveLayer : public engine::Node {
public:
    // Metres per frame of a normal scroll; the opening scroll runs at three times this.
    static constexpr float kNormalSpeed = 0.1f;
    static constexpr float kOpeningSpeedFactor = 3.f;
    // Delay between the end of the opening scroll and the launcher's first bubbles.
    static constexpr float kLauncherDelay = 0.5f;

    static MoveLayer* create(VorodMapLayer* board, const LevelPapasData& level);
    // Places the level's bubbles and tiles, then starts the opening scroll
    // when the lowest bubble lies below the band.
    bool init(VorodMapLayer* board, const LevelPapasData& level);
    const char* getClassName() const override { return "MoveLayer"; }

    void update(float dt) override;
    void initBackgroundPos();
    // The per-frame decisions: end the opening, start or stop a move.
    void upBackground();
    // Deals the first launcher bubbles; the board is ready for play from then on.
    void initEnd();

    // Scroll offset of the board from the anchor body's height above its start.
    float computeScrollOffset() const;
    // Lowest y (board coordinates) of a bubble with a picture, 9999 for none;
    // also records its row in the utility.
    float getLowestY();

    bool getIsMoving() const { return moving_; }
    void setIsMoving(bool moving) { moving_ = moving; }
    bool getIsMovingUp() const { return movingUp_; }
    bool getIsMovingDown() const { return movingDown_; }
    float getSpeed() const { return speed_; }
    void setSpeed(float speed) { speed_ = speed; }
    bool getIsOpeningDone() const { return openingDone_; }
    int getBandTop() const { return bandTop_; }
    int getBandBottom() const { return bandBottom_; }
    float getLastLowestY() const { return lowestY_; }
    MoveLayerUtility* getUtility() const { return utility_; }
    VorodMapLayer* getBoard() const { return board_; }
    b2Body* getAnchorBody() const { return anchorBody_; }

private:
    void placeLevelBubbles(const LevelPapasData& level);
    void placeLevelTiles(const LevelPapasData& level);
    void placeTilesAtCells();
    void endOpening();
    // A pop or a lightning removal is pending somewhere in the world.
    bool isRemovalPending() const;
    // Ends a move: the offset is taken afresh before the container is placed.
    void stopAtCurrentOffset();
    // The level layer of the board's scene; null for a board on its own.
    LevelReport* levelLayer() const;
    float topPanelHeight() const;
    void notifyOpeningEnded();

    bool moving_ = false;
    bool movingUp_ = false;
    bool movingDown_ = false;
    float speed_ = kNormalSpeed;
    b2World* world_ = nullptr;
    b2Body* anchorBody_ = nullptr;
    b2Body* secondAnchorBody_ = nullptr;
    VorodMapLayer* board_ = nullptr;
    MoveLayerUtility* utility_ = nullptr;
    float lowestY_ = 9999.f;
    bool openingDone_ = false;
    int bandTop_ = 0;
    int bandBottom_ = 0;
    // The level's tiles, kept by the board as its children; they follow
    // the scroll every frame.
    std::vector<NewVorodDown*> tiles_;
};
