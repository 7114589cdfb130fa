/*
 * The first call to get() makes a temporary folder, points the engine's file access at it and sets
 * up log and audio; later calls return the same object. A target that loads from a file puts its
 * input there with write(), then calls endRun() to empty the process-wide records. Setup failures
 * abort, since no input could be loaded.
 */
#include "FuzzResources.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <system_error>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/messages/NotificationCenter.h"
#include "host/HostBridge.h"
#include "host/MobClickCpp.h"

namespace {

void removeFolder() {
    std::error_code ignored;
    // The error code form does not throw on a file system error, which at exit would terminate the
    // process.
    std::filesystem::remove_all(FuzzResources::get().root(), ignored);
}

} // namespace

FuzzResources& FuzzResources::get() {
    // Never destroyed: the folder is removed at exit, after static destructors.
    static FuzzResources* resources = new FuzzResources();
    return *resources;
}

FuzzResources::FuzzResources() {
    std::string pattern = (std::filesystem::temp_directory_path() / "vorod-fuzz-XXXXXX").string();
    // mkdtemp replaces the six X in place, so it needs a writable buffer; processes running side
    // by side get separate folders.
    if (!::mkdtemp(pattern.data())) std::abort();
    root_ = pattern;
    if (!engine::FileUtils::getInstance().setResourceRoot(root_)) std::abort();
    // Above every level: nothing reaches stderr.
    engine::Log::setMinimumLevel(static_cast<engine::LogLevel>(static_cast<int>(engine::LogLevel::Error) + 1));
    engine::AudioEngine::getInstance().setBackend(std::make_unique<engine::RecordingAudioBackend>());
    std::atexit(removeFolder);
}

std::string FuzzResources::write(const std::string& relativePath, const uint8_t* data, size_t size) const {
    const std::filesystem::path path = std::filesystem::path(root_) / relativePath;
    std::filesystem::create_directories(path.parent_path());
    // Truncating drops the previous input, so a shorter one does not keep its tail.
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data),
                                                                 static_cast<std::streamsize>(size));
    return path.string();
}

void FuzzResources::copyTree(const std::string& sourceDir) const {
    std::filesystem::copy(sourceDir, root_,
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
}

void FuzzResources::endRun() {
    engine::Log::resetOnceMemory();
    engine::AutoreleasePool::getInstance().clear();
    engine::AudioEngine::getInstance().clearHistory();
    engine::NotificationCenter::getInstance().clearHistory();
    HostBridge::getInstance().clearCalls();
    umeng::MobClickCpp::reset();
}
