// A level file "Level/Level_%d.json": the loader the board reads, then the
// level checker on the same text.
#include "FuzzResources.h"
#include "content/LevelChecker.h"
#include "content/LevelPapasData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzResources::get().write("Level/Level_1.json", data, size);
    LevelPapasData::getInstance()->InitLveleData(1);
    static const LevelChecker checker(LevelChecker::fromLoadedTables());
    checker.checkText("Level/Level_1.json", std::string(reinterpret_cast<const char*>(data), size));
    LevelPapasData::destroyInstance();
    FuzzResources::endRun();
    return 0;
}
