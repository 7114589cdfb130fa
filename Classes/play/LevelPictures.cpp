/*
 * Gathers the picture paths that a level needs in play and hands them to the texture cache in one
 * call. Building the list has a side effect: picturePaths() also registers the armature files with
 * ArmatureDataManager.
 */
#include "play/LevelPictures.h"

#include "content/UiConfig.h"
#include "engine/animation/ArmatureDataManager.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/LayoutReader.h"
#include "play/LevelDialogMakers.h"
#include "play/StarProgress.h"
#include "play/dialogs/VorodFinallyGame.h"
#include "play/dialogs/VorodLullGame.h"
#include "play/dialogs/VorodReborn.h"

void LevelPictures::load(const UiConfig& config, const std::string& goalKey) {
    engine::TextureCache::getInstance().addImages(picturePaths(config, goalKey));
}

std::vector<std::string> LevelPictures::picturePaths(const UiConfig& config, const std::string& goalKey) {
    std::vector<std::string> paths;
    const auto add = [&paths](const std::vector<std::string>& more) { paths.insert(paths.end(), more.begin(), more.end()); };
    // Both style lists go in whole, since the points decide the style only during play. Repeated
    // paths are not filtered out here.
    for (const std::vector<SCORESTYLE>* styles : {&config.scoreParams, &config.bigScoreParams})
        for (const SCORESTYLE& style : *styles) paths.push_back(style.atlaspng);
    engine::ArmatureDataManager& armatures = engine::ArmatureDataManager::getInstance();
    std::vector<std::string> files = {StarProgress::kArmatureFile, VorodFinallyGame::kStarBurstFile};
    // A goal key without an entry in the configuration simply adds no armature.
    if (const GOALMAP* goal = config.findGoalMap(goalKey)) files.push_back(goal->armpath);
    // Pictures are asked for only once a file has registered; one that fails is skipped and the
    // rest still load.
    for (const std::string& file : files)
        if (armatures.addArmatureFileInfo(file)) add(armatures.picturePathsOfFile(file));
    engine::LayoutReader& layouts = engine::LayoutReader::getInstance();
    for (const char* layout :
         {VorodFinallyGame::kWinLayout, VorodFinallyGame::kLossLayout, VorodReborn::kLayout, VorodLullGame::kLayout})
        add(layouts.picturePaths(layout));
    add(LevelDialogMakers::picturePaths());
    return paths;
}
