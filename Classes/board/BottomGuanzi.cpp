/*
 * Builds the jars in two passes over one layout table: sensor pictures with their tubes behind the
 * bubbles, then solid rims in front, each picture paired with a static Box2D body. Init fixes the
 * base height before either pass, because both place their parts from it. After that playTubeBall
 * answers a catch, while addMaoQiu and deleteMaoQiu each change at most one of the six fur-ball
 * slots per call. Box2D allows no body to be created or destroyed during a step, and Init and both
 * slot methods refuse to run while the world is locked.
 */
#include "board/BottomGuanzi.h"

#include <new>
#include <string>
#include <vector>

#include <box2d/box2d.h>

#include "board/BoardConstants.h"
#include "board/ContactListener.h"
#include "board/LevelReport.h"
#include "board/MQDown.h"
#include "board/SoundCues.h"
#include "board/VorodMapLayer.h"
#include "engine/animation/Armature.h"
#include "engine/animation/ArmatureAnimation.h"
#include "engine/animation/ArmatureDataManager.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/core/Director.h"
#include "engine/physics/PhysicsShapeCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"
#include "save/GlobalData.h"

namespace {

// The values index kShapeNames and the widths array, so their order must match the rows of
// kShapeNames.
enum JarColour { kPurple = 0, kGold = 1, kGreen = 2, kColourCount = 3 };

// Column 0 is the sensor jar and column 1 the solid rim. One name serves both as the picture's
// file name and as the shape's key in the physics shape cache.
const char* const kShapeNames[kColourCount][2] = {
    {"jar_purple", "jar_purple_collide"},
    {"jar_gold", "jar_gold_collide"},
    {"jar_green", "jar_green_collide"},
};

// One jar's place, tags and score. Both passes read the same row, which keeps a rim lined up with
// its sensor jar.
struct JarLayout {
    JarColour colour;
    int side; // -1 left of the centre jar, 0 the centre jar, +1 right
    // Tubes count from left to right while the table starts at the centre, so the purple jar in
    // row 0 owns tube 2.
    int tube; // index into the tube list
    int sensorTag;
    // Also the z-order of the jar's tube.
    int sensorZ;
    int solidTag;
    int solidZ;
    // Pixels subtracted from the base height; a larger value stands the jar lower.
    float belowBase;
    int points;
};

// Jar sprites and tubes stand behind the bubbles (z 5000), the solid rims in front.
constexpr JarLayout kJars[] = {
    {kPurple, 0, 2, 50001, 3, 50013, 5003, 50.f, 1000},
    {kGold, -1, 1, 50003, 2, 50012, 5002, 44.f, 500},
    {kGreen, -1, 0, 50002, 1, 50011, 5001, 42.f, 200},
    {kGold, +1, 3, 50004, 2, 50014, 5002, 44.f, 500},
    {kGreen, +1, 4, 50005, 3, 50015, 5003, 42.f, 200},
};

// Half the height of this one picture sets the base height for all five jars.
constexpr const char* kBaseJarPicture = "cylinder/jar_green.png";
constexpr float kBaseAboveJar = 160.f;
// Neighbouring jars overlap their pictures by this much.
constexpr float kJarOverlap = 35.f;
// The tube's glow ring sits on the jar's rim, this far below the picture's top edge.
constexpr float kTubeBelowRim = 12.f;
// A catch's points rise from inside the jar, so they stay under the launcher.
constexpr float kScoreBelowRim = 70.f;
constexpr int kRedChancePercent = 10;

constexpr const char* kTubeArmature = "tx_tube";
constexpr const char* kTubeFile = "tx_effect/tx_tube/tx_tube.ExportJson";

// Makes a sprite just to measure it; a picture that cannot be made counts as size zero.
engine::Size pictureSize(const std::string& file) {
    const engine::Sprite* picture = engine::Sprite::create(file);
    return picture ? picture->getContentSize() : engine::Size();
}

std::string pictureOf(JarColour colour, bool solid) {
    return std::string("cylinder/") + kShapeNames[colour][solid ? 1 : 0] + ".png";
}

// Neighbours' half widths add up, less one overlap per seam. With widths of 200 purple, 160 gold
// and 140 green and a centre at 360, the right gold jar stands at 360 + 100 + 80 - 35 = 505 and
// the right green one at 360 + 100 + 160 + 70 - 70 = 620.
float jarX(const JarLayout& jar, float centreX, const float widths[kColourCount]) {
    const float purple = widths[kPurple];
    const float gold = widths[kGold];
    const float green = widths[kGreen];
    switch (jar.colour) {
    case kGold: return centreX + jar.side * (purple / 2.f + gold / 2.f - kJarOverlap);
    case kGreen: return centreX + jar.side * (purple / 2.f + gold + green / 2.f - 2.f * kJarOverlap);
    default: return centreX;
    }
}

// The centre jar stands in the middle of the 720 board column.
float jarCentreX() {
    const GlobalData* layout = GlobalData::sharedGlobalData();
    if (layout->isWideScreen) return layout->designWidth / 2.f;
    return engine::Director::getInstance().getVisibleSize().width / 2.f;
}

// Builds the five pictures (children of the board) and their static bodies,
// either the sensor jars or the solid rims; the pictures in table order
// (null where one could not be made).
std::vector<engine::Sprite*> buildJarParts(VorodMapLayer* board, b2World* world, float baseHeight, bool solid) {
    // Measured from the pictures of this pass, so sensor jars and rims are each spaced by their
    // own widths.
    float widths[kColourCount];
    for (int colour = 0; colour < kColourCount; ++colour) {
        widths[colour] = pictureSize(pictureOf(static_cast<JarColour>(colour), solid)).width;
    }
    const float centreX = jarCentreX();
    engine::PhysicsShapeCache& shapes = engine::PhysicsShapeCache::getInstance();
    std::vector<engine::Sprite*> parts;
    for (const JarLayout& jar : kJars) {
        const char* shape = kShapeNames[jar.colour][solid ? 1 : 0];
        const engine::Vec2 at(jarX(jar, centreX, widths), baseHeight - jar.belowBase);
        engine::Sprite* picture = engine::Sprite::create(pictureOf(jar.colour, solid));
        // Pushed even when null, so that index i here still means kJars[i]; initGatherBody relies
        // on that.
        parts.push_back(picture);
        if (!picture) continue;
        picture->setTag(solid ? jar.solidTag : jar.sensorTag);
        // The anchor comes from the shape, so picture and body can share one position.
        picture->setAnchorPoint(shapes.anchorPointForShape(shape));
        picture->setPosition(at);
        board->addChild(picture, solid ? jar.solidZ : jar.sensorZ);

        b2BodyDef def;
        def.type = b2_staticBody;
        // Box2D works in metres: a jar at x = 320 pixels gets its body at 10.
        def.position.Set(at.x * kMetresPerPixel, at.y * kMetresPerPixel);
        b2Body* body = world->CreateBody(&def);
        // The contact code finds the picture's tag through this pointer. It owns nothing, so the
        // picture must not go while the body can still report contacts.
        setNodeOfBody(body, picture);
        shapes.addFixturesToBody(body, shape);
    }
    return parts;
}

// Null for a tag that is no sensor's, the solid rims' tags included.
const JarLayout* jarOfSensor(int sensorTag) {
    for (const JarLayout& jar : kJars) {
        if (jar.sensorTag == sensorTag) return &jar;
    }
    return nullptr;
}

// One of count candidates, uniformly; a draw that rounds up to count is the first.
size_t pickIndex(size_t count) {
    // With six candidates a draw of 0.5 gives index 3. A count of 0 would still return 0, so
    // callers check that their list is not empty first.
    const size_t index = static_cast<size_t>(engine::Random::unit() * static_cast<float>(count));
    return index >= count ? 0 : index;
}

// A whole number from 0 to 99.
int drawPercent() { return static_cast<int>(pickIndex(100)); }

} // namespace

BottomGuanzi* BottomGuanzi::create(VorodMapLayer* board) {
    BottomGuanzi* jars = new (std::nothrow) BottomGuanzi();
    if (jars && jars->Init(board)) {
        jars->autorelease();
        return jars;
    }
    delete jars;
    return nullptr;
}

void BottomGuanzi::loadPictures() { engine::TextureCache::getInstance().addImages(picturePaths()); }

std::vector<std::string> BottomGuanzi::picturePaths() {
    // The green jar's picture is listed twice, here and among the sensor pictures; the list
    // BoardPictures builds drops the repeat.
    std::vector<std::string> paths = {kBaseJarPicture};
    for (int colour = 0; colour < kColourCount; ++colour) {
        for (const bool solid : {false, true}) paths.push_back(pictureOf(static_cast<JarColour>(colour), solid));
    }
    engine::ArmatureDataManager& armatures = engine::ArmatureDataManager::getInstance();
    std::vector<std::string> files = MQDown::armatureFiles();
    files.push_back(kTubeFile);
    for (const std::string& file : files) {
        if (!armatures.addArmatureFileInfo(file)) continue;
        const std::vector<std::string> pictures = armatures.picturePathsOfFile(file);
        paths.insert(paths.end(), pictures.begin(), pictures.end());
    }
    return paths;
}

bool BottomGuanzi::Init(VorodMapLayer* board) {
    if (!engine::Node::init()) return false;
    if (!board || !board->getWorld()) {
        engine::Log::error("jars: no board or no physics world to stand in");
        return false;
    }
    // CreateBody is not allowed during a step, so building from inside a contact callback has to
    // fail here.
    if (board->getWorld()->IsLocked()) {
        engine::Log::error("jars: not built while the world is stepping");
        return false;
    }
    board_ = board;
    world_ = board->getWorld();
    // A picture 200 pixels high gives 100 + 160 = 260, and a gold jar then stands at 260 - 44 =
    // 216.
    baseHeight_ = pictureSize(kBaseJarPicture).height * 0.5f + kBaseAboveJar;
    // A level opened without the loading screen has not registered it yet.
    engine::ArmatureDataManager::getInstance().addArmatureFileInfo(kTubeFile);
    initGatherBody();
    initCollideBody();
    for (MQDown*& slot : slots_) slot = nullptr;
    return true;
}

void BottomGuanzi::initGatherBody() {
    const std::vector<engine::Sprite*> jars = buildJarParts(board_, world_, baseHeight_, false);
    for (size_t i = 0; i < jars.size(); ++i) {
        const JarLayout& jar = kJars[i];
        const engine::Sprite* picture = jars[i];
        if (!picture) continue;
        engine::Armature* tube = engine::Armature::create(kTubeArmature);
        if (!tube) continue;
        // The anchor's share of the height is taken off to reach the top edge: at y 216 with
        // anchor 0.5 and height 200, the top is 316 and the ring sits at 304.
        const float rimY = picture->getPositionY() +
                           (1.f - picture->getAnchorPoint().y) * picture->getContentSize().height - kTubeBelowRim;
        tube->setPosition(picture->getPositionX(), rimY);
        board_->addChild(tube, jar.sensorZ);
        tubes_[jar.tube] = tube;
    }
}

void BottomGuanzi::initCollideBody() { buildJarParts(board_, world_, baseHeight_, true); }

LevelReport* BottomGuanzi::levelLayer() const { return board_ ? board_->getLevelLayer() : nullptr; }

// The sound plays before the tag is looked up, so an unknown tag is heard but scores nothing.
void BottomGuanzi::playTubeBall(int sensorTag) {
    LevelReport* level = levelLayer();
    if (level) level->getSounds().musicBubbleDownToBucket();
    const JarLayout* jar = jarOfSensor(sensorTag);
    if (!jar) return;
    engine::Armature* tube = tubes_[jar->tube];
    // A catch during the emit does not restart it.
    if (tube && !tube->getAnimation()->isPlaying()) tube->getAnimation()->play("tx_tube_emit");
    const engine::Vec2 at = tube ? tube->getPosition() : engine::Vec2();
    if (level) level->addBigScore(jar->points, at - engine::Vec2(0.f, kScoreBelowRim));
}

// Fills an empty slot first. Only with all six taken does it raise a fur ball instead, one of
// level 1 if there is one, else perhaps one of level 2; when all are at level 3 nothing happens.
void BottomGuanzi::addMaoQiu() {
    if (!world_) return;
    if (world_->IsLocked()) {
        engine::Log::error("jars: no fur ball added while the world is stepping");
        return;
    }
    std::vector<int> empty;
    for (int slot = 0; slot < kSlotCount; ++slot) {
        if (!slots_[slot]) empty.push_back(slot);
    }
    if (!empty.empty()) {
        const int slot = empty[pickIndex(empty.size())];
        MQDown* furBall = MQDown::create(slot, board_);
        // The slot stays empty, so a later call can try it again.
        if (!furBall) return;
        addChild(furBall);
        // The child list keeps the fur ball; the slot is only a plain pointer and must be cleared
        // when the ball goes.
        slots_[slot] = furBall;
        return;
    }

    const auto atLevel = [this](int level) {
        std::vector<MQDown*> found;
        for (MQDown* furBall : slots_) {
            if (furBall && furBall->getlevel() == level) found.push_back(furBall);
        }
        return found;
    };
    const std::vector<MQDown*> blue = atLevel(1);
    if (!blue.empty()) {
        MQDown* furBall = blue[pickIndex(blue.size())];
        // A draw of 7 takes the changeToHong path, a draw of 50 the ordinary addLevel.
        if (drawPercent() <= kRedChancePercent) furBall->changeToHong();
        else furBall->addLevel();
        return;
    }
    const std::vector<MQDown*> yellow = atLevel(2);
    if (!yellow.empty()) {
        MQDown* furBall = yellow[pickIndex(yellow.size())];
        // Unlike level 1, a high draw leaves the fur ball as it is: 7 raises it, 50 does not.
        if (drawPercent() <= kRedChancePercent) furBall->addLevel();
    }
}

void BottomGuanzi::deleteMaoQiu() {
    if (!world_) return;
    if (world_->IsLocked()) {
        engine::Log::error("jars: no fur ball removed while the world is stepping");
        return;
    }
    // Takes one fur ball, chosen at random among those of the highest level present.
    for (int level = 3; level >= 1; --level) {
        std::vector<int> found;
        for (int slot = 0; slot < kSlotCount; ++slot) {
            if (slots_[slot] && slots_[slot]->getlevel() == level) found.push_back(slot);
        }
        if (found.empty()) continue;
        const int slot = found[pickIndex(found.size())];
        MQDown* furBall = slots_[slot];
        if (level == 3) {
            if (LevelReport* layer = levelLayer()) layer->getSounds().musicMaoRemove();
        }
        // The contact list is checked while the fur ball still exists, since its entries lead to
        // the ball's fixtures; the slot is cleared last so that no stale pointer stays behind.
        removeMaoQiuCheck(furBall);
        furBall->removeMaoQiu();
        slots_[slot] = nullptr;
        return;
    }
}

// The argument is not used: the decision rests on the tags in the contact list, not on which fur
// ball is going.
void BottomGuanzi::removeMaoQiuCheck(MQDown*) {
    ContactListener* listener = board_ ? board_->getContactListener() : nullptr;
    if (!listener || listener->_maoqiuContacts.empty()) return;
    // As the game has it, the first entry decides for the whole list.
    const Contact& first = listener->_maoqiuContacts.front();
    const engine::Node* a = nodeOfBody(first.fixtureA->GetBody());
    const engine::Node* b = nodeOfBody(first.fixtureB->GetBody());
    if (!a || !b) return;
    const auto pairs = [](const engine::Node* bubble, const engine::Node* furBall) {
        return bubble->getTag() == BoardTag::kBubblePicture && furBall->getTag() == BoardTag::kFurBallHolder;
    };
    // Either fixture of a contact may be the bubble, so both orders are tried.
    if (pairs(a, b) || pairs(b, a)) listener->_maoqiuContacts.clear();
}

MQDown* BottomGuanzi::getMaoQiu(int slot) const { return slot >= 0 && slot < kSlotCount ? slots_[slot] : nullptr; }

// Also null for a jar whose picture or tube could not be made.
engine::Armature* BottomGuanzi::getTube(int jar) const { return jar >= 0 && jar < kJarCount ? tubes_[jar] : nullptr; }
