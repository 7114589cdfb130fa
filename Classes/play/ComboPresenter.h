#pragma once
#include <string>
#include <vector>

#include "content/UiConfigRecords.h"
#include "engine/base/Size.h"

class UiConfig;

namespace engine {
class Armature;
class LabelAtlas;
class Node;
} // namespace engine

// What a run of clearing shots looks like: a "COMBO" banner with the count
// on it, and effects that grow with the count (a pop at a set count, flames
// and then a storm along the bottom while the run lasts). Everything is built
// once from the UI configuration and replayed by count.
//
// Font records each carry a banner armature whose number bone shows a
// number label; effect records each carry an effect armature that idles on
// its "_add" movement until its count comes. Both lists are in file order
// and are expected to rise in "num".
class ComboPresenter {
public:
    static constexpr const char* kPopArmature = "tx_comboFX_pop";
    static constexpr const char* kIdleSuffix = "_add";
    static constexpr int kOverlayZOrder = 50000;
    // The bottom effects stand higher, leaving room for the banner advert.
    static constexpr float kAdvertRoom = 120.f;
    // The number bone of the banner lies on its side in the armature.
    static constexpr float kLabelRotation = 90.f;

    struct FontRecord {
        COMBOFONTPARAM param;
        engine::Armature* armature = nullptr; // retained
        engine::LabelAtlas* label = nullptr;  // retained; null without a font
    };
    struct EffectRecord {
        COMBOARMPARAM param;
        engine::Armature* armature = nullptr; // retained
        bool idlePlaying = false;
        bool effectPlaying = false;
    };

    ComboPresenter() = default;
    ~ComboPresenter();
    ComboPresenter(const ComboPresenter&) = delete;
    ComboPresenter& operator=(const ComboPresenter&) = delete;

    // replaceComboBoneWithLabel: loads the configured animation files and
    // builds both record lists anew. Banners and the bottom effects go to
    // hud; the pop goes to effectContainer (to hud when there is none).
    void build(const UiConfig& config, engine::Node* hud, engine::Node* effectContainer,
               const engine::Size& visible);
    // gameComb's presentation of the combo count of the shot just fixed.
    void present(int count);

    const std::vector<FontRecord>& getFontRecords() const { return fonts_; }
    const std::vector<EffectRecord>& getEffectRecords() const { return effects_; }

private:
    void clear(bool detachArmatures);
    void buildFont(const UiConfig& config, const COMBOFONTPARAM& param, engine::Node* hud,
                   const engine::Size& visible);
    void buildEffect(const COMBOARMPARAM& param, engine::Node* hud, engine::Node* effectContainer,
                     const engine::Size& visible);
    void presentFont(int count);
    void presentEffects(int count);
    static void playEffect(EffectRecord& record);
    static void backToIdle(EffectRecord& record);

    std::vector<FontRecord> fonts_;
    std::vector<EffectRecord> effects_;
};
