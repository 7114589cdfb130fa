/*
 * Gathers the picture paths a level needs by looking up the keys of its cells, covers, tiles and
 * launcher chances in the content tables, then adding the fixed effects and the jars. An armature
 * file is registered first and then asked for its pictures. PictureList drops repeats as the paths
 * come in, and load hands the finished list to the texture cache in one call.
 */
#include "board/BoardPictures.h"

#include <set>

#include "board/BottomGuanzi.h"
#include "board/spotContainer.h"
#include "content/AnimationFileList.h"
#include "content/DownVorod.h"
#include "content/LevelPapasData.h"
#include "content/NewBData.h"
#include "content/UpBubble.h"
#include "engine/animation/ArmatureDataManager.h"
#include "engine/render/TextureCache.h"

namespace {

// The key of a level cell without a cover.
constexpr const char* kNone = "N";

// Looked up quietly: the board reports unknown keys when it builds them.
template <typename Record>
const Record* recordOf(const std::vector<Record>& table, const std::string& key) {
    // A linear search: the first row with the key wins, and the returned pointer is good only
    // while the table stays unchanged.
    for (const Record& record : table)
        if (record.key == key) return &record;
    return nullptr;
}

// Keeps paths in the order they were first added; seen_ exists only to spot repeats.
class PictureList {
public:
    void add(const std::string& path) {
        if (!path.empty() && seen_.insert(path).second) paths_.push_back(path);
    }
    void addArmatureFiles(const std::vector<std::string>& files) {
        engine::ArmatureDataManager& armatures = engine::ArmatureDataManager::getInstance();
        for (const std::string& file : files) {
            // A file the manager does not accept adds no pictures, and the loop goes on with the
            // next one.
            if (!armatures.addArmatureFileInfo(file)) continue;
            for (const std::string& path : armatures.picturePathsOfFile(file)) add(path);
        }
    }
    template <typename Record>
    void addRecord(const std::vector<Record>& table, const std::string& key) {
        // A key without a row adds nothing.
        if (const Record* record = recordOf(table, key)) addArmatureFiles(AnimationFileList::forRecord(*record));
    }
    // Moves the paths out but leaves seen_ filled, so it has to be the last call: a path added
    // again afterwards would be dropped.
    std::vector<std::string> take() { return std::move(paths_); }

private:
    std::vector<std::string> paths_;
    std::set<std::string> seen_;
};

} // namespace

const std::vector<std::string>& BoardPictures::effectFiles() {
    static const std::vector<std::string> files = {
        "tx_effect/lightball/lightball.ExportJson",     "tx_effect/tx_shandianEnd/tx_shandianEnd.ExportJson",
        "tx_effect/tx_glowEnd/tx_glowEnd.ExportJson",   "tx_effect/tx_fireball/tx_fireball.ExportJson",
        "tx_effect/tx_zhadan/tx_zhadan.ExportJson",     "tx_effect/tx_caiqiu/tx_caiqiu.ExportJson",
    };
    return files;
}

void BoardPictures::load(const LevelPapasData& level) {
    engine::TextureCache::getInstance().addImages(picturePaths(level));
}

std::vector<std::string> BoardPictures::picturePaths(const LevelPapasData& level) {
    const std::vector<BUBBLE_DATA>& bubbles = NewBData::SharedBubbleDate()->GetBubbleDate();
    const std::vector<Up_Ddata>& covers = UpBubble::SharedUpDate()->GetUpDate();
    const std::vector<Down_Ddata>& tiles = DownVorod::SharedDownDate()->GetDownDate();
    PictureList list;
    for (const LEVELDATA& cell : level.bubbleList) {
        list.addRecord(bubbles, cell.key);
        if (cell.F != kNone) list.addRecord(covers, cell.F);
    }
    for (const UPATA& cover : level.subList) list.addRecord(covers, cover.key);
    for (const DOWNDATA& tile : level.tileList) list.addRecord(tiles, tile.key);
    list.add(spotContainer::kRedDotPicture);
    for (const ObjChance& chance : level.chanceList) {
        list.addRecord(bubbles, chance.Key);
        // The dot picture is named after the bubble's animation, so a row with no animation name
        // gets none.
        if (const BUBBLE_DATA* shooter = recordOf(bubbles, chance.Key); shooter && !shooter->animationName.empty())
            list.add(spotContainer::dotPicture(shooter->animationName));
    }
    list.addArmatureFiles(effectFiles());
    for (const std::string& path : BottomGuanzi::picturePaths()) list.add(path);
    return list.take();
}
