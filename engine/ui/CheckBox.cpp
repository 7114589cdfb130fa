/*
 * Keeps a selected flag that a click flips, and draws up to two of four sprites to show it. init
 * makes all four sprites, so the loaders, setColor and layoutRenderers can use them unchecked. The
 * background alone sets the content box, and the sprites share its centre.
 */
#include "engine/ui/CheckBox.h"

#include "engine/scene/Sprite.h"

namespace engine {

bool CheckBox::init() {
    if (!Widget::init()) return false;
    setTouchEnabled(true);
    for (Sprite** slot : {&background_, &cross_, &backgroundDisabled_, &crossDisabled_}) {
        *slot = Sprite::create();
        if (!*slot) return false;
        (*slot)->retain();
    }
    return true;
}

CheckBox::~CheckBox() {
    safeRelease(background_);
    safeRelease(cross_);
    safeRelease(backgroundDisabled_);
    safeRelease(crossDisabled_);
}

void CheckBox::loadTextures(const std::string& background, const std::string& cross,
                            const std::string& backgroundDisabled, const std::string& crossDisabled) {
    loadPicture(background_, background);
    loadPicture(cross_, cross);
    loadPicture(backgroundDisabled_, backgroundDisabled);
    loadPicture(crossDisabled_, crossDisabled);
    fitContentSize(background_->getContentSize());
}

void CheckBox::onClicked() {
    selected_ = !selected_;
    // The listener is copied before the call, so it may replace itself through
    // addCheckEventListener without destroying the function that is running. The flag has already
    // flipped, so a click on an unselected box reports Selected and isSelected() agrees.
    if (CheckEventListener listener = checkListener_)
        listener(this, selected_ ? CheckBoxEventType::Selected : CheckBoxEventType::Unselected);
}

void CheckBox::setColor(const Color3B& color) {
    Widget::setColor(color);
    for (Sprite* sprite : {background_, cross_, backgroundDisabled_, crossDisabled_}) sprite->setColor(color);
}

void CheckBox::layoutRenderers() {
    for (Sprite* sprite : {background_, cross_, backgroundDisabled_, crossDisabled_}) sprite->setPosition(boxCentre());
}

void CheckBox::draw(Renderer& renderer, const AffineTransform& world, uint8_t displayedOpacity) {
    const bool disabledLook = !isEnabled() || !isBright();
    // Background and cross fall back separately: with only a disabled background given, a disabled
    // box draws that under the normal cross.
    Sprite* background = disabledLook && backgroundDisabled_->getTexture() ? backgroundDisabled_ : background_;
    background->visit(renderer, world, displayedOpacity);
    if (!selected_) return;
    Sprite* cross = disabledLook && crossDisabled_->getTexture() ? crossDisabled_ : cross_;
    cross->visit(renderer, world, displayedOpacity);
}

} // namespace engine
