// The board's frame update on a level packed with ordinary bubbles (200 and
// 20 rows), and a bare Box2D step of a copy of each board's own world, so
// that the cost the game adds around the physics step shows as a ratio.
#include <benchmark/benchmark.h>

#include <box2d/box2d.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/DataHolders.h"
#include "app/HeadlessSetup.h"
#include "BenchStatistics.h"
#include "PackedBoards.h"
#include "board/RowCol.h"
#include "board/VorodMapLayer.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/core/Director.h"
#include "engine/files/FileUtils.h"
#include "engine/messages/NotificationCenter.h"
#include "engine/scene/Scene.h"
#include "engine/storage/SettingsStore.h"
#include "host/MobClickCpp.h"
#include "play/DizurevevLayer.h"
#include "play/DizurevevScene.h"
#include "play/LevelContentLoader.h"

namespace fs = std::filesystem;

namespace {

constexpr float kFrame = 1.f / 60.f;
constexpr uint32_t kSeed = 20261222;
// The opening scroll of a 200-row level takes about half a minute of game time.
constexpr int kMaxOpeningFrames = 240 * 60;
// After the board is ready: the launcher's first bubbles reach their slots
// and the springs come to rest.
constexpr int kSettleFrames = 180;
constexpr int kVelocityIterations = 12;
constexpr int kPositionIterations = 1;
// The shipped level 1's shots and goal.
constexpr int kBoardShots = 25;
constexpr int kBoardGoal = 10;

// Level 1 with its board replaced by `rows` full rows of the three colours,
// `shots` shots and a goal of `goal` red bubbles.
std::string packedLevelJson(int rows, int shots, int goal) {
    static const char* const kColours[] = {"red", "yellow", "blue"};
    engine::Random::seed(kSeed);
    std::string json = "{\n  \"ObjChance\": [{\"Key\": \"red\", \"P\": 10}, {\"Key\": \"yellow\", \"P\": 10}, "
                       "{\"Key\": \"blue\", \"P\": 10}],\n  \"bubble\": [\n";
    bool first = true;
    for (int row = 0; row < rows; ++row) {
        for (int col = 0; col < columnsInRow(row); ++col) {
            if (!first) json += ",\n";
            first = false;
            json += "    {\"key\": \"";
            json += kColours[engine::Random::range(0, 2)];
            json += "\", \"x\": " + std::to_string(row) + ", \"y\": " + std::to_string(col) +
                    ", \"T\": 0, \"I\": 0, \"C\": 0, \"F\": \"N\"}";
        }
    }
    json += "\n  ],\n  \"sub\": [],\n  \"tile\": [],\n"
            "  \"Star\": {\"star1\": 1500, \"star2\": 4000, \"star3\": 7000},\n"
            "  \"LevelType\": {\"Type\": 1, \"Number\": " +
            std::to_string(goal) + ", \"Key\": \"red\"},\n  \"BallNumber\": " + std::to_string(shots) + "\n}\n";
    return json;
}

// A copy of the shipped resources per board size, level 1 replaced; the file
// layer serves nothing from outside its root, so the catalogues, configuration
// and armatures come along. Removed at exit.
class ResourceCopies {
public:
    static ResourceCopies& get() {
        static ResourceCopies copies;
        return copies;
    }

    ~ResourceCopies() {
        std::error_code ignored;
        if (!base_.empty()) fs::remove_all(base_, ignored);
    }

    // Empty when the copy could not be made.
    std::string rootFor(int rows, int shots, int goal) {
        const fs::path root = base_ / ("rows-" + std::to_string(rows) + "-shots-" + std::to_string(shots) + "-goal-" +
                                       std::to_string(goal));
        std::error_code error;
        if (!fs::exists(root / "Level" / "Level_1.json", error)) {
            fs::create_directories(root, error);
            if (!error) fs::copy(VOROD_SOURCE_DIR "/Resources", root, fs::copy_options::recursive, error);
            if (error) {
                engine::Log::error("BoardBench: cannot copy the resources: " + error.message());
                return {};
            }
            std::ofstream level(root / "Level" / "Level_1.json", std::ios::trunc);
            level << packedLevelJson(rows, shots, goal);
            if (!level) {
                engine::Log::error("BoardBench: cannot write the packed level");
                return {};
            }
        }
        return root.string();
    }

private:
    ResourceCopies() : base_(fs::temp_directory_path() / ("vorod-boardbench-" + std::to_string(getpid()))) {}
    fs::path base_;
};

// A new world with the same bodies, fixtures, springs, welds and settings.
// Bodies and joints are rebuilt oldest first, so the solver meets them in the
// live world's order. Joints of other kinds are counted, not copied.
std::unique_ptr<b2World> copyWorld(b2World* live, int* skippedJoints) {
    auto copy = std::make_unique<b2World>(live->GetGravity());
    copy->SetAllowSleeping(live->GetAllowSleeping());
    copy->SetWarmStarting(live->GetWarmStarting());
    copy->SetContinuousPhysics(live->GetContinuousPhysics());
    copy->SetSubStepping(live->GetSubStepping());

    std::vector<b2Body*> bodies;
    for (b2Body* body = live->GetBodyList(); body; body = body->GetNext()) bodies.push_back(body);
    std::unordered_map<const b2Body*, b2Body*> copies;
    for (auto it = bodies.rbegin(); it != bodies.rend(); ++it) {
        const b2Body* body = *it;
        b2BodyDef def;
        def.type = body->GetType();
        def.position = body->GetPosition();
        def.angle = body->GetAngle();
        def.linearVelocity = body->GetLinearVelocity();
        def.angularVelocity = body->GetAngularVelocity();
        def.linearDamping = body->GetLinearDamping();
        def.angularDamping = body->GetAngularDamping();
        def.allowSleep = body->IsSleepingAllowed();
        def.awake = body->IsAwake();
        def.fixedRotation = body->IsFixedRotation();
        def.bullet = body->IsBullet();
        def.enabled = body->IsEnabled();
        def.gravityScale = body->GetGravityScale();
        b2Body* made = copy->CreateBody(&def);
        std::vector<const b2Fixture*> fixtures;
        for (const b2Fixture* fixture = body->GetFixtureList(); fixture; fixture = fixture->GetNext()) {
            fixtures.push_back(fixture);
        }
        for (auto f = fixtures.rbegin(); f != fixtures.rend(); ++f) {
            b2FixtureDef fixture;
            fixture.shape = (*f)->GetShape();
            fixture.density = (*f)->GetDensity();
            fixture.friction = (*f)->GetFriction();
            fixture.restitution = (*f)->GetRestitution();
            fixture.restitutionThreshold = (*f)->GetRestitutionThreshold();
            fixture.isSensor = (*f)->IsSensor();
            fixture.filter = (*f)->GetFilterData();
            made->CreateFixture(&fixture);
        }
        // Launcher bubbles carry a mass of their own, not one from density.
        if (def.type == b2_dynamicBody) {
            b2MassData mass;
            body->GetMassData(&mass);
            made->SetMassData(&mass);
        }
        copies[body] = made;
    }

    std::vector<b2Joint*> joints;
    for (b2Joint* joint = live->GetJointList(); joint; joint = joint->GetNext()) joints.push_back(joint);
    for (auto it = joints.rbegin(); it != joints.rend(); ++it) {
        b2Joint* joint = *it;
        b2Body* a = copies[joint->GetBodyA()];
        b2Body* b = copies[joint->GetBodyB()];
        if (joint->GetType() == e_distanceJoint) {
            const auto* spring = static_cast<const b2DistanceJoint*>(joint);
            b2DistanceJointDef def;
            def.bodyA = a;
            def.bodyB = b;
            def.collideConnected = joint->GetCollideConnected();
            def.localAnchorA = spring->GetLocalAnchorA();
            def.localAnchorB = spring->GetLocalAnchorB();
            def.length = spring->GetLength();
            def.minLength = spring->GetMinLength();
            def.maxLength = spring->GetMaxLength();
            def.stiffness = spring->GetStiffness();
            def.damping = spring->GetDamping();
            copy->CreateJoint(&def);
        } else if (joint->GetType() == e_weldJoint) {
            const auto* weld = static_cast<const b2WeldJoint*>(joint);
            b2WeldJointDef def;
            def.bodyA = a;
            def.bodyB = b;
            def.collideConnected = joint->GetCollideConnected();
            def.localAnchorA = weld->GetLocalAnchorA();
            def.localAnchorB = weld->GetLocalAnchorB();
            def.referenceAngle = weld->GetReferenceAngle();
            def.stiffness = weld->GetStiffness();
            def.damping = weld->GetDamping();
            copy->CreateJoint(&def);
        } else {
            ++*skippedJoints;
        }
    }
    return copy;
}

struct WorldCounts {
    int bodies = 0;
    int awake = 0;
    int joints = 0;
    int contacts = 0;
    int touching = 0;
};

WorldCounts countWorld(b2World* world) {
    WorldCounts counts;
    for (b2Body* body = world->GetBodyList(); body; body = body->GetNext()) {
        ++counts.bodies;
        counts.awake += body->IsAwake() && body->GetType() != b2_staticBody;
    }
    counts.joints = world->GetJointCount();
    counts.contacts = world->GetContactCount();
    for (b2Contact* contact = world->GetContactList(); contact; contact = contact->GetNext())
        counts.touching += contact->IsTouching();
    return counts;
}

// The level scene of a packed level, built once per size and kept while the
// benchmarks of that size run (Google Benchmark calls each function several
// times). The first build of each size also takes the copy of its world.
class BoardRig {
public:
    static BoardRig& get() {
        static BoardRig rig;
        return rig;
    }

    // Null (logged) when the level could not be made ready.
    VorodMapLayer* board(int rows) {
        engine::Director& director = engine::Director::getInstance();
        if (rows_ == rows && scene_ && director.getRunningScene() == scene_) return board_;
        drop();
        build(rows);
        return board_;
    }

    // After the live world was stepped on its own: the next board is built afresh.
    void discardBoard() { drop(); }

    b2World* bareWorld(int rows) {
        if (!bare_[rows] && !board(rows)) return nullptr;
        return bare_[rows].get();
    }
    int skippedJoints(int rows) { return skippedJoints_[rows]; }
    int openingFrames() const { return openingFrames_; }

private:
    void build(int rows) {
        engine::Log::setMinimumLevel(engine::LogLevel::Error);
        const std::string root = ResourceCopies::get().rootFor(rows, kBoardShots, kBoardGoal);
        if (root.empty() || !engine::FileUtils::getInstance().setResourceRoot(root)) return;
        // Seeded again after the level file is written, so that every build of
        // a board, first or not, starts the game from the same draws.
        engine::Random::seed(kSeed);
        DataHolders::destroyAll();
        engine::SettingsStore::getInstance().clearForTests();
        HeadlessSetup::apply();
        engine::Director& director = engine::Director::getInstance();
        director.setFrameSize(engine::Size(720.f, 1280.f));
        director.setDesignResolutionSize(720.f, 1280.f, engine::ResolutionPolicy::FixedWidth);
        engine::NotificationCenter::getInstance().reset();
        umeng::MobClickCpp::reset();

        LevelContentLoader::load();
        director.runWithScene(DizurevevScene::scene(1));
        director.mainLoop(kFrame);
        DizurevevScene* level = DizurevevScene::findRunning();
        DizurevevLayer* hud = level ? level->getGameLayer() : nullptr;
        if (!hud || !hud->getMapLayer()) {
            engine::Log::error("BoardBench: the packed level did not open");
            return;
        }
        int frame = 0;
        for (; frame < kMaxOpeningFrames && !hud->getAllInited(); ++frame) director.mainLoop(kFrame);
        if (!hud->getAllInited()) {
            engine::Log::error("BoardBench: the opening scroll did not end");
            return;
        }
        for (int i = 0; i < kSettleFrames; ++i) director.mainLoop(kFrame);
        openingFrames_ = frame;
        scene_ = director.getRunningScene();
        scene_->retain();
        board_ = hud->getMapLayer();
        rows_ = rows;
        if (!bare_[rows]) bare_[rows] = copyWorld(board_->getWorld(), &skippedJoints_[rows]);
        // Runs before the engine's singletons go, which all exist by now.
        static const bool registered = std::atexit([] { BoardRig::get().shutdown(); }) == 0;
        (void)registered;
    }

    void shutdown() {
        drop();
        bare_.clear();
        engine::Director::getInstance().reset();
        DataHolders::destroyAll();
    }

    void drop() {
        if (scene_) scene_->release();
        scene_ = nullptr;
        board_ = nullptr;
        rows_ = 0;
    }

    int rows_ = 0;
    int openingFrames_ = 0;
    engine::Scene* scene_ = nullptr;
    VorodMapLayer* board_ = nullptr;
    std::map<int, std::unique_ptr<b2World>> bare_;
    std::map<int, int> skippedJoints_;
};

void setCounters(benchmark::State& state, b2World* world) {
    const WorldCounts counts = countWorld(world);
    state.counters["bodies"] = counts.bodies;
    state.counters["awake"] = counts.awake;
    state.counters["joints"] = counts.joints;
    state.counters["contacts"] = counts.contacts;
    state.counters["touching"] = counts.touching;
}

void BM_BoardFrame(benchmark::State& state) {
    BoardRig& rig = BoardRig::get();
    VorodMapLayer* board = rig.board(static_cast<int>(state.range(0)));
    if (!board) {
        state.SkipWithError("the packed level is not ready");
        return;
    }
    for (auto _ : state) board->update(kFrame);
    engine::AutoreleasePool::getInstance().clear();
    setCounters(state, board->getWorld());
    state.counters["openingFrames"] = rig.openingFrames();
}

void BM_BareBox2DStep(benchmark::State& state) {
    BoardRig& rig = BoardRig::get();
    const int rows = static_cast<int>(state.range(0));
    b2World* world = rig.bareWorld(rows);
    if (!world) {
        state.SkipWithError("no board world to copy");
        return;
    }
    for (auto _ : state) world->Step(kFrame, kVelocityIterations, kPositionIterations);
    setCounters(state, world);
    state.counters["skippedJoints"] = rig.skippedJoints(rows);
}

// The board's frame and a bare step of its own world's copy, one after the
// other in each iteration, so that both meet the same machine load and the
// ratio of the two is taken within one repetition.
void BM_BoardFrameOverBareStep(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    BoardRig& rig = BoardRig::get();
    const int rows = static_cast<int>(state.range(0));
    VorodMapLayer* board = rig.board(rows);
    b2World* bare = rig.bareWorld(rows);
    if (!board || !bare) {
        state.SkipWithError("the packed level is not ready");
        return;
    }
    Clock::duration frames{0};
    Clock::duration steps{0};
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        board->update(kFrame);
        const Clock::time_point between = Clock::now();
        bare->Step(kFrame, kVelocityIterations, kPositionIterations);
        frames += between - start;
        steps += Clock::now() - between;
    }
    engine::AutoreleasePool::getInstance().clear();
    const double iterations = static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
    state.counters["frameUs"] = std::chrono::duration<double, std::micro>(frames).count() / iterations;
    state.counters["bareUs"] = std::chrono::duration<double, std::micro>(steps).count() / iterations;
    state.counters["frameOverBare"] = steps.count() > 0 ? static_cast<double>(frames.count()) / steps.count() : 0.0;
}

// The live board's own world stepped alone (its contact listener included),
// to show that the copy costs what the original does. It leaves the board's
// pictures behind its bodies, so the board is dropped afterwards.
void BM_BoardWorldStep(benchmark::State& state) {
    BoardRig& rig = BoardRig::get();
    VorodMapLayer* board = rig.board(static_cast<int>(state.range(0)));
    if (!board) {
        state.SkipWithError("the packed level is not ready");
        return;
    }
    b2World* world = board->getWorld();
    for (auto _ : state) world->Step(kFrame, kVelocityIterations, kPositionIterations);
    setCounters(state, world);
    rig.discardBoard();
}

} // namespace

std::string packedResourceRoot(int rows, int shots, int goal) {
    return ResourceCopies::get().rootFor(rows, shots, goal);
}

void releasePackedBoard() { BoardRig::get().discardBoard(); }

BENCHMARK(BM_BoardFrame)->Arg(200)->Arg(20)->Unit(benchmark::kMicrosecond)->Apply(addMinAndMax);
BENCHMARK(BM_BareBox2DStep)->Arg(200)->Arg(20)->Unit(benchmark::kMicrosecond)->Apply(addMinAndMax);
BENCHMARK(BM_BoardFrameOverBareStep)->Arg(200)->Arg(20)->Unit(benchmark::kMicrosecond)->Apply(addMinAndMax);
BENCHMARK(BM_BoardWorldStep)->Arg(200)->Arg(20)->Unit(benchmark::kMicrosecond)->Apply(addMinAndMax);
