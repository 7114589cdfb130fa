#pragma once
#include <functional>
#include <string>

#include "engine/ui/Widget.h"

namespace engine {

enum class CheckBoxEventType { Selected, Unselected };

// A box that a click switches between selected and not. It draws its
// background and, while selected, the cross over it; while disabled the
// disabled pictures where given. On a click the state flips, the check
// listener hears of it, then the touch listener gets Ended. The content box
// follows the background unless a size was set. Takes touches by default.
class CheckBox : public Widget {
public:
    using CheckEventListener = std::function<void(CheckBox* sender, CheckBoxEventType type)>;

    static CheckBox* create() { return createRef<CheckBox>(); }
    bool init() override;
    ~CheckBox() override;
    const char* getClassName() const override { return "CheckBox"; }

    void loadTextures(const std::string& background, const std::string& cross,
                      const std::string& backgroundDisabled = "", const std::string& crossDisabled = "");

    // Sets the state without an event.
    void setSelected(bool selected) { selected_ = selected; }
    bool isSelected() const { return selected_; }
    // One listener; a new one replaces the old.
    void addCheckEventListener(CheckEventListener listener) { checkListener_ = std::move(listener); }
    bool hasPressListener() const override { return Widget::hasPressListener() || checkListener_; }

    void setColor(const Color3B& color) override;
    void draw(Renderer& renderer, const AffineTransform& world, uint8_t displayedOpacity) override;

protected:
    void onClicked() override;
    void layoutRenderers() override;

private:
    Sprite* background_ = nullptr;
    Sprite* cross_ = nullptr;
    Sprite* backgroundDisabled_ = nullptr;
    Sprite* crossDisabled_ = nullptr;
    CheckEventListener checkListener_;
    bool selected_ = false;
};

} // namespace engine
