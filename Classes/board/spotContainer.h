#pragma once
#include <string>
#include <vector>

#include "engine/base/Vec2.h"
#include "engine/scene/Node.h"

class Bubbles;
class VorodMapLayer;

namespace engine {
class Sprite;
}

// The aim guide: a line of dots from the shooter's slot towards the finger,
// creeping forwards, mirrored once at each side wall and stopping in front of
// the first bubble it would reach or below the HUD's top panel. The dots are
// children of the board layer (board coordinates); the guide only moves them.
// The launcher switches it on and off and feeds it the touch point; the
// board's frame update calls upLine once a frame.
class spotContainer : public engine::Node {
public:
    static constexpr int kDotCount = 20;
    static constexpr float kDotSpacing = 50.f;
    // Centre limits of a launcher bubble (radius 18) on the 720-wide board.
    static constexpr float kLeftMirror = 18.f;
    static constexpr float kRightMirror = 702.f;
    static constexpr float kBoardWidth = 720.f;
    static constexpr float kPanelGap = 35.f;
    static constexpr int kPhaseStep = 2;
    static constexpr int kPhaseLimit = 50;
    // Dots beyond this index are laid out but never shown.
    static constexpr int kLastShownDot = 18;

    // Skill shots, and the board before its first shooter, get the red dots.
    static constexpr const char* kRedDotPicture = "point/tx_hong.png";
    // The dots of a shooter of that animation name.
    static std::string dotPicture(const std::string& animationName) { return "point/" + animationName + ".png"; }

    static spotContainer* create();
    bool init() override;
    ~spotContainer() override;
    const char* getClassName() const override { return "spotContainer"; }

    // Remembers the board and gives it the 21 plain red dots.
    void SetMapLayer(VorodMapLayer* board);

    virtual engine::Vec2 getBallPoint() const { return ballPoint_; }
    virtual void setBallPoint(const engine::Vec2& point) { ballPoint_ = point; }
    virtual engine::Vec2 getCuePoint() const { return cuePoint_; }
    virtual void setCuePoint(const engine::Vec2& point) { cuePoint_ = point; }
    virtual bool getDrawing() const { return drawing_; }
    virtual void setDrawing(bool drawing) { drawing_ = drawing; }

    // New dots in the picture of a new shooter; the guide stays off until
    // the next touch turns it on.
    void changeColor(Bubbles* shooter);
    // The per-frame step.
    void upLine();
    // Where dot k is drawn: along the aim, shifted forward by the phase and
    // mirrored into the board.
    engine::Vec2 getLinePos(int k) const;

    const std::vector<engine::Sprite*>& getDots() const { return dots_; }
    int getPhase() const { return phase_; }

    // The x of a centre that touched a side wall, folded back once.
    static float mirrorIntoBoard(float x);

private:
    void createDots(const char* picture);
    void removeDots();
    void hideDotsFrom(int first);
    float topLimit() const;

    engine::Vec2 ballPoint_;
    engine::Vec2 cuePoint_;
    bool drawing_ = false;
    // Retained here as well as by the board, so either may go first.
    std::vector<engine::Sprite*> dots_;
    int count_ = kDotCount;
    VorodMapLayer* board_ = nullptr;
    int phase_ = 0;
};
