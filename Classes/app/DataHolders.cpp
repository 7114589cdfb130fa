/*
 * Throws away the singletons that hold loaded content, sound settings and progress, one after
 * another, then empties the physics shape cache, which is cleared in place; GameApp calls it both
 * when a game is created and when it is destroyed.
 */
#include "app/DataHolders.h"

#include "content/DownVorod.h"
#include "content/LevelPapasData.h"
#include "content/MapGuankaData.h"
#include "content/NewBData.h"
#include "content/UiConfig.h"
#include "content/UpBubble.h"
#include "engine/physics/PhysicsShapeCache.h"
#include "save/GlobalData.h"
#include "save/SoundControl.h"
#include "save/UserData.h"

void DataHolders::destroyAll() {
    LevelPapasData::destroyInstance();
    NewBData::destroyInstance();
    UpBubble::destroyInstance();
    DownVorod::destroyInstance();
    SoundControl::destroyInstance();
    UserData::destroyInstance();
    GlobalData::destroyInstance();
    MapGuankaData::destroyInstance();
    UiConfig::destroyInstance();
    engine::PhysicsShapeCache::getInstance().removeAllShapes();
}
