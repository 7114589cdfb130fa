#pragma once
#include <memory>
#include <string>

#include "engine/render/SdlRenderer.h"

struct SDL_Window;

namespace engine {

// Draws into a window the host made and still owns. Prefers an accelerated,
// vsync'd renderer and falls back to software; presents on endFrame.
class WindowBackend : public SdlRenderer {
public:
    // Null, with a log line, when no renderer at all can be made.
    static std::unique_ptr<WindowBackend> create(SDL_Window* window);
    ~WindowBackend() override;

    // Window frames are not kept after presenting; pictures come from the
    // offscreen backend. Logs and returns false.
    bool savePng(const std::string& path) override;
    bool isAccelerated() const { return accelerated_; }
    const std::string& getDriverName() const { return driverName_; }

protected:
    void presentFrame() override;

private:
    WindowBackend() = default;
    bool accelerated_ = false;
    std::string driverName_;
};

} // namespace engine
