// One frame of a busy scene: 500 sprites, each with a running action and a
// per-frame update, stepped through the director with and without drawing.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/actions/MoveBy.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateBy.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/files/FileUtils.h"
#include "engine/render/OffscreenBackend.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

using namespace engine;

namespace {

// Overrides the per-frame update so that each sprite does real work every frame: it advances its
// own clock and changes its opacity.
class Wobbler : public Sprite {
public:
    float phase = 0.f;
    void update(float dt) override {
        phase += dt;
        // Only the fraction of phase counts, so opacity climbs from 155 towards 255 and drops back
        // once a second; phase 1.25 gives 155 + 25 = 180. The result stays within what uint8_t
        // holds.
        setOpacity(static_cast<uint8_t>(155 + 100 * (phase - static_cast<int>(phase))));
    }
};

Scene* buildScene(int sprites) {
    Scene* scene = Scene::create();
    for (int i = 0; i < sprites; ++i) {
        auto* s = createRef<Wobbler>();
        s->setTexture(TextureCache::getInstance().addImage("tx_effect/bubble_red/bubble_red.png"));
        // The remainders keep x in 20..699 and y in 20..1259, inside the 720x1280 frame. Sprite 20
        // lands at x = 20 + 740 % 680 = 80.
        s->setPosition(static_cast<float>(20 + (i * 37) % 680), static_cast<float>(20 + (i * 53) % 1240));
        s->runAction(RepeatForever::create(Sequence::create(
            {MoveBy::create(0.5f, Vec2(10.f, 0.f)), MoveBy::create(0.5f, Vec2(-10.f, 0.f))})));
        s->runAction(RepeatForever::create(RotateBy::create(2.f, 360.f)));
        s->scheduleUpdate();
        scene->addChild(s);
    }
    return scene;
}

void runFrames(benchmark::State& state, bool draw) {
    Log::setMinimumLevel(LogLevel::Error);
    FileUtils::getInstance().setResourceRoot(VOROD_SOURCE_DIR "/Resources");
    Director& director = Director::getInstance();
    director.reset();
    director.setFrameSize(Size(720.f, 1280.f));
    std::unique_ptr<OffscreenBackend> target = OffscreenBackend::create(720, 1280);
    director.setRenderer(draw ? target.get() : nullptr);
    director.runWithScene(buildScene(static_cast<int>(state.range(0))));
    // One frame runs before the timed loop, so work that only the first frame does is not
    // measured.
    director.mainLoop(1.f / 60.f);
    for (auto _ : state) director.mainLoop(1.f / 60.f);
    // The director outlives this function but target does not, so the renderer is detached before
    // target is destroyed on return.
    director.setRenderer(nullptr);
    director.reset();
}

void BM_FrameWithDrawing(benchmark::State& state) { runFrames(state, true); }
void BM_FrameWithoutDrawing(benchmark::State& state) { runFrames(state, false); }

} // namespace

BENCHMARK(BM_FrameWithDrawing)->Arg(500)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameWithoutDrawing)->Arg(500)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
