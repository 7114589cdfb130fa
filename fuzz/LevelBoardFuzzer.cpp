// A level file as the board builds and plays it: the shipped tables,
// armatures and shapes, the input as "Level/Level_1.json", then the board's
// opening scroll and a few seconds of frames with shots fired straight up.
#include <box2d/box2d.h>

#include "FuzzResources.h"
#include "board/VorodMapLayer.h"
#include "content/LevelPapasData.h"
#include "engine/core/Director.h"
#include "engine/input/Touch.h"
#include "engine/scene/Scene.h"
#include "play/LevelContentLoader.h"
#include "rules/RemoveLogic.h"

namespace {

constexpr float kFrame = 1.f / 60.f;

void prepare() {
    static const bool prepared = [] {
        FuzzResources::get().copyTree(VOROD_SOURCE_DIR "/Resources");
        LevelContentLoader::load();
        return true;
    }();
    (void)prepared;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    prepare();
    FuzzResources::get().write("Level/Level_1.json", data, size);
    engine::Director& director = engine::Director::getInstance();
    director.reset();
    director.setFrameSize(engine::Size(720.f, 1280.f));
    director.setDesignResolutionSize(720.f, 1280.f, engine::ResolutionPolicy::FixedWidth);
    {
        // The board owns the world and deletes it with itself.
        auto* world = new b2World(b2Vec2(0.f, -15.f));
        LevelPapasData* level = LevelPapasData::getInstance();
        level->InitLveleData(1);
        VorodMapLayer* board = VorodMapLayer::create(1, *level, nullptr, world);
        if (!board) delete world;
        if (board) {
            board->retain();
            board->initLevelObjects([](VorodMapLayer* owner) { return RemoveLogic::create(owner); });
            engine::Scene* scene = engine::Scene::create();
            scene->addChild(board);
            director.runWithScene(scene);
            for (int frame = 0; frame < 240; ++frame) {
                if (frame % 60 == 59) {
                    engine::Touch touch(0, engine::Vec2(360.f, 1000.f));
                    if (board->onTouchBegan(&touch)) board->onTouchEnded(&touch);
                }
                board->update(kFrame);
                director.mainLoop(kFrame);
            }
            director.reset();
            board->release();
        }
        director.reset();
    }
    FuzzResources::endRun();
    return 0;
}
