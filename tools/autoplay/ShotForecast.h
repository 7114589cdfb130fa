#pragma once
#include <array>
#include <string>
#include <vector>

#include "board/RowCol.h"
#include "engine/base/Vec2.h"

class VorodMapLayer;

// What a shot would do, read off the board as a player reads it, without
// playing it: the bubble's path from the launcher (straight, off the side
// walls), the bubble or the ceiling it first touches, the free cell nearest
// to where it touches (where the game fixes it), then the group that pops,
// the specials that go with it and the bubbles left hanging from nothing.
// It is a player's guess, not the game: springs, sleeping bodies and timing
// are not in it.
class ShotForecast {
public:
    // Radii of the launcher's bubble, a board bubble and a gem: two touch
    // when their centres are closer than the sum.
    static constexpr float kShotRadius = 18.f;
    static constexpr float kBubbleRadius = 32.f;
    static constexpr float kGemRadius = 30.f;
    // The shot flies 50 m/s, 1600 px a second: the world sees it every
    // 1/60 s this far on, and a bubble it only grazes between two looks is
    // not touched.
    static constexpr float kStep = 1600.f / 60.f;

    struct Outcome {
        bool valid = false;
        RowCol landing{-1, -1};
        // Goal items the shot takes: bubbles of the goal's key popped, gems
        // broken, tiles left bare.
        int goalItems = 0;
        // Bubbles popped or left to fall.
        int removed = 0;
        // Bubbles of the shot's key beside it when nothing pops: a group
        // built for a later shot.
        int sameAround = 0;
    };

    // The board of the running level as it stands; an empty forecast (every
    // outcome invalid) without one.
    static ShotForecast ofRunningLevel();

    // The shot of `key` (colour number `colour`) fired at `degrees` above
    // the horizontal, counterclockwise from the right.
    Outcome forecast(float degrees, const std::string& key, int colour) const;
    // Goal items left to take.
    int goalItemsLeft() const { return goalItemsLeft_; }

private:
    struct Cell {
        bool present = false;
        bool solid = false; // has a body a shot can touch
        std::string key;
        int kind = 0;
        int colour = 0;
        int lives = 0;
        bool tile = false;
        engine::Vec2 point; // where its picture is
    };
    using Grid = std::array<std::array<Cell, kBoardColumns>, kBoardRows>;

    struct Touch {
        bool top = false;
        RowCol cell{-1, -1};
        engine::Vec2 at;
        std::vector<RowCol> airPassed;
    };

    bool trace(float degrees, Touch& touch) const;
    RowCol nearestFreeCell(const engine::Vec2& at) const;
    // Which row a height belongs to, for the nearby-rows search.
    int rowNear(float y) const;
    void settle(Grid& grid, const RowCol& shot, std::vector<RowCol>& popped, Outcome& outcome) const;

    Grid grid_{};
    std::array<std::array<engine::Vec2, kBoardColumns>, kBoardRows> centres_{};
    bool present_ = false;
    engine::Vec2 from_;
    float left_ = 0.f;
    float right_ = 0.f;
    float top_ = 0.f;
    float rowZeroY_ = 0.f;
    int goalType_ = -1;
    std::string goalKey_;
    int goalItemsLeft_ = 0;
};
