/*
 * Compares pixels to find out whether score points are drawn behind the HUD's top panel. The setup
 * runs the game offscreen through its C interface and steps it until the board is ready. The test
 * then adds labels, lets them rise for half a second, and takes one screenshot with them and one
 * after removing them. Under the panel the two pictures must match, while a control label in open
 * space must make them differ.
 */
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <string>
#include <vector>

#include "app/VorodApi.h"
#include "board/VorodMapLayer.h"
#include "engine/scene/LabelAtlas.h"
#include "play/DizurevevLayer.h"
#include "play/DizurevevScene.h"
#include "play/ScoreLabelMaker.h"
#include "support/TempFolder.h"

// A probe of the drawn frame on a 3:4 screen (960 x 1280 pixels, one pixel
// per design unit): the points of a pop in row 0, under the HUD's top panel,
// rise behind the panel's star bar and goal box, never over them.
namespace {

class Picture {
public:
    // Pixel access relies on the conversion to four bytes per pixel. If the file cannot be read
    // the surface stays null, so loaded() is asked before the pixels are used.
    explicit Picture(const std::string& path) {
        if (SDL_Surface* loaded = IMG_Load(path.c_str())) {
            surface_ = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_FreeSurface(loaded);
        }
    }
    ~Picture() { SDL_FreeSurface(surface_); }
    // The destructor frees the surface, so a copy would free it twice.
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;

    bool loaded() const { return surface_ != nullptr; }
    Uint32 at(int x, int y) const {
        // Rows are found by pitch because SDL may pad them. The caller keeps x and y in range.
        return *reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch + x * 4);
    }
    // Pixels that differ from `other` in a box round the design point (y up).
    int differences(const Picture& other, float designX, float designY) const {
        int count = 0;
        for (int dy = -8; dy <= 8; ++dy) {
            for (int dx = -16; dx <= 16; ++dx) {
                const int x = static_cast<int>(designX) + dx;
                // Picture rows count down from the top, so design y 1200 becomes row 80.
                const int y = 1280 - static_cast<int>(designY) + dy;
                if (x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) continue;
                count += at(x, y) != other.at(x, y);
            }
        }
        return count;
    }

private:
    SDL_Surface* surface_ = nullptr;
};

class HudLabelDepth : public ::testing::Test {
protected:
    void SetUp() override {
        // The config holds a bare pointer into this string, so it is kept in a member.
        save_ = folder_.file("settings.json");
        const VorodConfig config{VOROD_SOURCE_DIR "/Resources", save_.c_str(), 1, 1, 960, 1280, nullptr};
        ASSERT_EQ(vorod_create(&config), 0);
        ASSERT_EQ(vorod_attach_offscreen(), 0);
        ASSERT_EQ(vorod_open_level(1), 0);
        vorod_step(1.f / 60.f);
        scene_ = DizurevevScene::findRunning();
        ASSERT_NE(scene_, nullptr);
        // Waits at most 1200 steps, 20 seconds of game time.
        for (int i = 0; i < 1200 && !scene_->getGameLayer()->getMapLayer()->getIsReadyForPlay(); ++i) {
            vorod_step(1.f / 60.f);
        }
        ASSERT_TRUE(scene_->getGameLayer()->getMapLayer()->getIsReadyForPlay());
    }
    void TearDown() override { vorod_destroy(); }
    std::string shot(const char* name) const { return folder_.file(std::string(name) + ".png"); }

    TempFolder folder_{"label-depth"};
    std::string save_;
    DizurevevScene* scene_ = nullptr;
};

TEST_F(HudLabelDepth, PointsOfRowZeroRiseBehindTheTopPanel) {
    DizurevevLayer* hud = scene_->getGameLayer();
    VorodMapLayer* board = hud->getMapLayer();
    // Columns 0 to 10 in steps of 2 give six labels; the control makes seven.
    for (int col = 0; col < 11; col += 2) hud->addScore(10, board->getPosByRowAndCol(0, col), nullptr);
    // A control in the open middle of the board, where points must show.
    hud->addScore(10, engine::Vec2(360.f, 700.f), nullptr);
    for (int i = 0; i < 30; ++i) vorod_step(1.f / 60.f);

    std::vector<engine::Node*> labels;
    for (engine::Node* child : hud->getChildren()) {
        if (dynamic_cast<engine::LabelAtlas*>(child) && child != hud->getHud().getShotsLabel()) labels.push_back(child);
    }
    ASSERT_EQ(labels.size(), 7u);
    ASSERT_EQ(vorod_screenshot(shot("with").c_str()), 0);
    std::vector<engine::Vec2> places;
    for (engine::Node* label : labels) {
        // The place is read before removal, which may destroy the label. No step runs between the
        // screenshots, so nothing else moves.
        places.push_back(label->getPosition());
        label->removeFromParent();
    }
    ASSERT_EQ(vorod_screenshot(shot("without").c_str()), 0);
    const Picture with(shot("with"));
    const Picture without(shot("without"));
    ASSERT_TRUE(with.loaded() && without.loaded());

    int underPanel = 0;
    for (size_t i = 0; i + 1 < places.size(); ++i) {
        // The HUD's top panel covers the top 160 units of the column.
        if (places[i].y < 1120.f) continue;
        ++underPanel;
        EXPECT_EQ(with.differences(without, places[i].x, places[i].y), 0)
            << "points drawn over the HUD at " << places[i].x << ", " << places[i].y;
    }
    // Without this minimum the loop could skip every label and still pass.
    EXPECT_GE(underPanel, 3) << "row 0 is not under the top panel on this screen";
    EXPECT_GT(with.differences(without, places.back().x, places.back().y), 40) << "the control points were not drawn";
}

} // namespace
