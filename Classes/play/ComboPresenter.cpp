/*
 * Builds the combo banners and effects from the UI configuration, then replays them by count. The
 * build step fills two lists of records whose armatures and labels are retained here, and present
 * reads those lists to choose what to play. The banner is chosen afresh for each count, while an
 * effect remembers whether it is idling or playing, so a lasting one is not restarted by the next
 * count. Both choices scan from the front and compare with the first record's number, so they rely
 * on the lists rising in that number.
 */
#include "play/ComboPresenter.h"

#include "content/UiConfig.h"
#include "engine/animation/Armature.h"
#include "engine/animation/ArmatureAnimation.h"
#include "engine/animation/ArmatureDataManager.h"
#include "engine/animation/Bone.h"
#include "engine/base/Log.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/LabelAtlas.h"

namespace {

// The first font with the number wins if several share it. The pointer refers into the config, so
// it is good only while the config's list stays unchanged.
const COMBOFONT* fontNumbered(const UiConfig& config, int th) {
    for (const COMBOFONT& font : config.comboFonts) {
        if (font.th == th) return &font;
    }
    return nullptr;
}

void detach(engine::Node* node) {
    if (node && node->getParent()) node->removeFromParent();
}

} // namespace

// The HUD that holds this is going away with its children: nothing to detach.
ComboPresenter::~ComboPresenter() { clear(false); }

// Gives back the one reference taken per armature and label. Detaching comes before the release,
// while our reference still keeps the node alive.
void ComboPresenter::clear(bool detachArmatures) {
    for (FontRecord& record : fonts_) {
        if (detachArmatures) detach(record.armature);
        engine::safeRelease(record.armature);
        engine::safeRelease(record.label);
    }
    for (EffectRecord& record : effects_) {
        if (detachArmatures) detach(record.armature);
        engine::safeRelease(record.armature);
    }
    fonts_.clear();
    effects_.clear();
}

void ComboPresenter::build(const UiConfig& config, engine::Node* hud, engine::Node* effectContainer,
                           const engine::Size& visible) {
    // The old nodes leave their parents first, so a second build does not stack a new set over the
    // old one.
    clear(true);
    // Without a HUD both lists stay empty, and present then returns early for banners and effects
    // alike.
    if (!hud) return;
    // A combo shows in the middle of a shot's frame: every stage's pictures
    // are read now, all at once.
    engine::ArmatureDataManager& armatures = engine::ArmatureDataManager::getInstance();
    std::vector<std::string> pictures;
    for (const COMBOARM& file : config.comboArms) {
        // A file that cannot be added is skipped and adds no pictures; the others still load.
        if (!armatures.addArmatureFileInfo(file.armpath)) continue;
        const std::vector<std::string> ofFile = armatures.picturePathsOfFile(file.armpath);
        pictures.insert(pictures.end(), ofFile.begin(), ofFile.end());
    }
    engine::TextureCache::getInstance().addImages(pictures);
    for (const COMBOFONTPARAM& param : config.comboFontParams) buildFont(config, param, hud, visible);
    for (const COMBOARMPARAM& param : config.comboArmParams) buildEffect(param, hud, effectContainer, visible);
}

void ComboPresenter::buildFont(const UiConfig& config, const COMBOFONTPARAM& param, engine::Node* hud,
                               const engine::Size& visible) {
    FontRecord record;
    record.param = param;
    record.armature = engine::Armature::create(param.armname);
    // The record is a plain struct, so copying it into the list later does not change the count.
    // This one retain matches the one release in clear.
    record.armature->retain();
    if (const COMBOFONT* font = fontNumbered(config, param.th)) {
        // The starting text is the record's own number plus its suffix, so 5 with the suffix "x"
        // reads "5x". The first real count replaces it.
        record.label = engine::LabelAtlas::create(std::to_string(param.num) + param.addstr, font->picpath,
                                                  font->width, font->heigh, '0');
        record.label->retain();
        record.label->setScale(param.scalx, param.scaly);
        record.label->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        record.label->setRotation(kLabelRotation);
        // The label hangs on the bone so that it moves with the banner's animation. Its anchor is
        // its middle, so half the bone's size centres it.
        if (engine::Bone* bone = record.armature->getBone(param.exchangebone)) {
            const engine::Size boneSize = bone->getContentSize();
            record.label->setPosition(boneSize.width / 2.f, boneSize.height / 2.f);
            bone->addDisplay(record.label, 0);
        } else if (record.armature->getArmatureData()) {
            // Warned about only when the armature has its data; an armature without data passes
            // silently, as it has no bones to look for.
            engine::Log::warningOnce("combo: armature '" + param.armname + "' has no bone '" + param.exchangebone +
                                     "' for its number");
        }
    } else {
        engine::Log::warningOnce("combo: no combo font numbered " + std::to_string(param.th));
    }
    record.armature->setPosition(visible.width * param.persetx, visible.height * param.persety);
    // The banner's rest pose is no combo yet: it shows from its first count on.
    record.armature->setVisible(false);
    hud->addChild(record.armature);
    fonts_.push_back(record);
}

void ComboPresenter::buildEffect(const COMBOARMPARAM& param, engine::Node* hud, engine::Node* effectContainer,
                                 const engine::Size& visible) {
    EffectRecord record;
    record.param = param;
    record.armature = engine::Armature::create(param.armname);
    record.armature->retain();
    if (param.current) {
        record.armature->setPosition(visible.width * param.persetx, visible.height * param.persety);
        // Only the pop goes into the effect container. Other records marked current, or the pop
        // without a container, go on the HUD at the overlay order.
        if (param.armname == kPopArmature && effectContainer) {
            effectContainer->addChild(record.armature);
        } else {
            hud->addChild(record.armature, kOverlayZOrder);
        }
    } else {
        record.armature->setPosition(visible.width * param.persetx, visible.height * param.persety + kAdvertRoom);
        hud->addChild(record.armature);
    }
    record.armature->getAnimation()->play(param.armname + kIdleSuffix);
    // The flags must follow the animation from the start, since presentEffects reads them and not
    // the animation itself.
    record.idlePlaying = true;
    effects_.push_back(record);
}

void ComboPresenter::present(int count) {
    presentFont(count);
    presentEffects(count);
}

// Picks the first banner whose number is at least the count, or the last one beyond them all. With
// numbers 3, 5 and 8, a count of 2 shows nothing, 4 uses the banner of 5, and 9 uses that of 8.
// The label still shows the real count.
void ComboPresenter::presentFont(int count) {
    if (fonts_.empty() || count < fonts_.front().param.num) return;
    FontRecord* chosen = &fonts_.back();
    for (FontRecord& record : fonts_) {
        if (record.param.num >= count) {
            chosen = &record;
            break;
        }
    }
    if (chosen->label) chosen->label->setString(std::to_string(count) + chosen->param.addstr);
    chosen->armature->setVisible(true);
    // Stopped first so that the movement starts over even if this banner is still playing from the
    // last count.
    chosen->armature->getAnimation()->stop();
    chosen->armature->getAnimation()->play(chosen->param.displayname);
}

// Take a record marked current at 3 and lasting ones at 5 and 8. Count 3 fires the burst and
// starts the 5; count 5 leaves it running; count 6 returns it to idle and starts the 8; count 9
// keeps the 8, as it is last.
void ComboPresenter::presentEffects(int count) {
    if (effects_.empty()) return;
    // A count below the first number means the run is over, so whatever still plays falls back to
    // idle.
    if (count < effects_.front().param.num) {
        for (EffectRecord& record : effects_) {
            if (record.effectPlaying) backToIdle(record);
        }
        return;
    }
    for (size_t i = 0; i < effects_.size(); ++i) {
        EffectRecord& record = effects_[i];
        const bool last = i + 1 == effects_.size();
        if ((!record.param.current && record.param.num >= count) || last) {
            // The flag keeps a lasting effect from jumping back to its start with every further
            // count in its range.
            if (!record.effectPlaying) playEffect(record);
            return;
        }
        if (record.param.current) {
            // A one-off burst at exactly its count; it keeps no state.
            if (count == record.param.num) {
                record.armature->getAnimation()->stop();
                record.armature->getAnimation()->play(record.param.displayname);
            }
        } else if (record.effectPlaying) {
            backToIdle(record);
        }
    }
}

void ComboPresenter::playEffect(EffectRecord& record) {
    record.armature->getAnimation()->stop();
    record.idlePlaying = false;
    record.armature->getAnimation()->play(record.param.displayname);
    record.effectPlaying = true;
}

// The reverse of playEffect: both flags change together, so a record is marked either idle or
// playing, not both.
void ComboPresenter::backToIdle(EffectRecord& record) {
    record.armature->getAnimation()->stop();
    record.armature->getAnimation()->play(record.param.armname + kIdleSuffix);
    record.idlePlaying = true;
    record.effectPlaying = false;
}
