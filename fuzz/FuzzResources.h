#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

// A private resource folder for one fuzzing process. Each input is written
// to a file in it and read back by the loader under test exactly as shipped
// content is, through the engine's file access. The log is muted (its lines
// would cost more than the loaders) and audio goes to a recording backend.
class FuzzResources {
public:
    static FuzzResources& get();

    // Writes the input to relativePath under the folder; the full path.
    std::string write(const std::string& relativePath, const uint8_t* data, size_t size) const;
    const std::string& root() const { return root_; }
    // Copies a whole resource tree into the folder (shipped content that
    // the input is played against).
    void copyTree(const std::string& sourceDir) const;

    // Forgets what the run logged once, left to autorelease or recorded
    // (sounds, messages, host calls, analytics), so that memory stays flat
    // over millions of runs.
    static void endRun();

private:
    FuzzResources();
    std::string root_;
};
