/*
 * Fills the three content tables, then registers the armature files named by their rows and by the
 * board's effects. The tables must come first, since the file lists are derived from their
 * records.
 */
#include "play/LevelContentLoader.h"

#include <string>
#include <vector>

#include "board/BoardPictures.h"
#include "content/AnimationFileList.h"
#include "content/DownVorod.h"
#include "content/NewBData.h"
#include "content/UpBubble.h"
#include "engine/animation/ArmatureDataManager.h"

namespace {

int addFiles(const std::vector<std::string>& files) {
    int loaded = 0;
    // A file named by several rows counts each time, so the sum can exceed the number of different
    // files.
    for (const std::string& file : files) loaded += engine::ArmatureDataManager::getInstance().addArmatureFileInfo(file);
    return loaded;
}

} // namespace

int LevelContentLoader::load() {
    NewBData* bubbles = NewBData::SharedBubbleDate();
    bubbles->initData();
    UpBubble* covers = UpBubble::SharedUpDate();
    // Covers and tiles are filled only while not yet loaded; the bubble table's initData() is
    // called on every load.
    if (!covers->isLoaded()) covers->initData();
    DownVorod* tiles = DownVorod::SharedDownDate();
    if (!tiles->isLoaded()) tiles->initData();

    int loaded = 0;
    for (const BUBBLE_DATA& record : bubbles->GetBubbleDate()) loaded += addFiles(AnimationFileList::forRecord(record));
    for (const Up_Ddata& record : covers->GetUpDate()) loaded += addFiles(AnimationFileList::forRecord(record));
    for (const Down_Ddata& record : tiles->GetDownDate()) loaded += addFiles(AnimationFileList::forRecord(record));
    loaded += addFiles(BoardPictures::effectFiles());
    return loaded;
}
