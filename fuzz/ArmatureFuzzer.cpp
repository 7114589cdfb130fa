// An armature animation file ("tx_effect/*/*.ExportJson"): read, then every
// armature it defines is made and its movements are played.
#include <string_view>

#include "FuzzResources.h"
#include "engine/animation/Armature.h"
#include "engine/animation/ArmatureAnimation.h"
#include "engine/animation/ArmatureDataManager.h"
#include "engine/animation/ArmatureFileReader.h"

// Feeds the same bytes through two paths: straight into the reader, and through the data manager
// from a file written to the fuzz resources. The reader's result supplies the names of the
// armatures and movements to try, and they are played only if the manager accepts the file.
// removeAll and endRun close every completed run, accepted or not.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzResources::get().write("tx_effect/fuzz/fuzz.ExportJson", data, size);
    engine::ArmatureFileReader reader("fuzz.ExportJson");
    engine::ArmatureFileReader::Armatures armatures;
    reader.read(std::string_view(reinterpret_cast<const char*>(data), size), armatures);

    engine::ArmatureDataManager& manager = engine::ArmatureDataManager::getInstance();
    if (manager.addArmatureFileInfo("tx_effect/fuzz/fuzz.ExportJson")) {
        for (const auto& armatureData : armatures) {
            engine::Armature* armature = engine::Armature::create(armatureData->name);
            if (!armature) continue;
            for (const engine::MovementData& movement : armatureData->movements) {
                armature->getAnimation()->play(movement.name);
                // Three steps of 1/60 second, so each movement is advanced by about 0.05 seconds.
                for (int frame = 0; frame < 3; ++frame) armature->update(1.f / 60.f);
            }
        }
    }
    manager.removeAll();
    FuzzResources::endRun();
    return 0;
}
