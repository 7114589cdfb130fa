/*
 * Draws an armature's movements as a grid and saves it as a PNG, and separately lists the armature
 * names in a file. Instead of seeking to a frame, it plays every cell at its own speed for the
 * same stretch of time, so that one drawing at the end catches them all at the wanted moments.
 * Rendering takes over the shared Director, and the armature must already be registered with
 * ArmatureDataManager.
 */
#include "ArmatureSheet.h"

#include <algorithm>
#include <memory>

#include <rapidjson/document.h>

#include "engine/animation/Armature.h"
#include "engine/animation/ArmatureAnimation.h"
#include "engine/animation/ArmatureData.h"
#include "engine/animation/ArmatureDataManager.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/files/FileUtils.h"
#include "engine/files/JsonText.h"
#include "engine/render/OffscreenBackend.h"
#include "engine/scene/LabelTTF.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"

using namespace engine;

namespace {
// Five columns stand at 0, 1/4, 1/2, 3/4 and the whole of a movement.
constexpr int kColumns = 5;
constexpr float kCell = 150.f;
constexpr float kLabelWidth = 300.f;
constexpr float kStep = 1.f / 60.f;
} // namespace

// Names come in file order. Text that does not parse to an object is logged; a missing or
// non-array "armatures" member just gives an empty list, and entries without a string name are
// skipped.
std::vector<std::string> ArmatureSheet::armatureNames(const std::string& relativeFile) {
    std::vector<std::string> names;
    rapidjson::Document doc;
    const std::string text = FileUtils::getInstance().getStringFromFile(relativeFile);
    if (!JsonText::parse(doc, text) || !doc.IsObject()) {
        Log::error("gallery: not an armature file: " + relativeFile);
        return names;
    }
    auto it = doc.FindMember("armatures");
    if (it == doc.MemberEnd() || !it->value.IsArray()) return names;
    for (const auto& armature : it->value.GetArray()) {
        if (!armature.IsObject()) continue;
        auto name = armature.FindMember("name");
        if (name != armature.MemberEnd() && name->value.IsString()) names.emplace_back(name->value.GetString());
    }
    return names;
}

bool ArmatureSheet::render(const std::string& armatureName, const std::string& outputPng) {
    auto data = ArmatureDataManager::getInstance().getArmatureData(armatureName);
    if (!data) {
        Log::error("gallery: unknown armature " + armatureName);
        return false;
    }
    // An armature without movements still gets one row, as a picture of zero height could not be
    // made.
    const int rows = std::max<int>(1, static_cast<int>(data->movements.size()));
    const float width = kLabelWidth + kColumns * kCell;
    const float height = rows * kCell;

    Director& director = Director::getInstance();
    // Frame size and scene belong to the one Director, so each sheet starts from a reset and ends
    // with another.
    director.reset();
    director.setFrameSize(Size(width, height));
    director.setDesignResolutionSize(width, height, ResolutionPolicy::FixedWidth);
    std::unique_ptr<OffscreenBackend> target = OffscreenBackend::create(static_cast<int>(width), static_cast<int>(height));
    if (!target) return false;

    // A rate of zero or less counts as 30 frames a second, which also avoids dividing by zero: 45
    // frames then last 1.5 seconds.
    auto seconds = [](const MovementData& movement) {
        return movement.frames / (movement.fps > 0.f ? movement.fps : 30.f);
    };
    float longest = 0.f;
    for (const auto& movement : data->movements) longest = std::max(longest, seconds(movement));

    Scene* scene = Scene::create();
    scene->addChild(LayerColor::create(Color4B(40, 44, 60, 255)), -1);
    for (size_t row = 0; row < data->movements.size(); ++row) {
        const MovementData& movement = data->movements[row];
        // The y axis points up, so the first movement takes the top row. With three rows the
        // height is 450 and the row centres lie at 375, 225 and 75.
        const float y = height - (static_cast<float>(row) + 0.5f) * kCell;
        LabelTTF* label = LabelTTF::create(movement.name, "fonts/DejaVuSans.ttf", 20);
        label->setAnchorPoint(Vec2(0.f, 0.5f));
        label->setPosition(12.f, y);
        scene->addChild(label);
        // All columns start together at a fraction of full speed, so once the
        // longest movement has run, column c stands at c/4 of this movement.
        for (int column = 0; column < kColumns; ++column) {
            Armature* armature = Armature::create(armatureName);
            armature->setPosition(kLabelWidth + (static_cast<float>(column) + 0.5f) * kCell, y);
            scene->addChild(armature);
            armature->getAnimation()->play(movement.name, 0, -1, 0);
            const float fraction = static_cast<float>(column) / (kColumns - 1);
            // With a longest movement of 2 seconds, the middle column of a 1 second movement runs
            // at 0.5 * 1 / 2 = 0.25 speed and has played 0.5 seconds, its half, when the run ends.
            // If all movements are empty the speed is 0, not a division by zero.
            armature->getAnimation()->setSpeedScale(longest > 0.f ? fraction * seconds(movement) / longest : 0.f);
        }
    }
    director.runWithScene(scene);
    // Cut down to whole steps, so the run ends at the longest movement's end or less than about
    // one step short of it.
    const int frames = static_cast<int>(longest / kStep);
    for (int i = 0; i < frames; ++i) director.mainLoop(kStep);
    director.drawScene(*target);
    const bool saved = target->savePng(outputPng);
    director.reset();
    return saved;
}
