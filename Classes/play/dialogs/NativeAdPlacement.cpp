/*
 * Positions a dialog and the host's native advert around each other. place takes the panel's
 * screen height from panelOffset, then either reports the button's lower edge to the host or
 * shifts the layout.
 */
#include "play/dialogs/NativeAdPlacement.h"

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/ui/Widget.h"
#include "host/OpJni.h"

float NativeAdPlacement::panelOffset(const engine::Widget& panel, float visibleHeight) {
    // Assumes the layout root is centred: on a screen 1440 high, a panel at 700 stands at 700 + 80
    // = 780.
    return panel.getPositionY() - (kLayoutHeight - visibleHeight) * 0.5f;
}

float NativeAdPlacement::place(engine::Widget* layoutRoot, engine::Widget* panel, engine::Widget* buttonPanel,
                               engine::Widget* button, bool shiftWithoutAdvert) {
    if (!layoutRoot || !panel || !buttonPanel || !button) {
        engine::Log::warningOnce("dialog layout: no panels to place the native advert by");
        return 0.f;
    }
    const float visibleHeight = engine::Director::getInstance().getVisibleSize().height;
    const float h = panelOffset(*panel, visibleHeight);
    if (OpJni::isNativeAdsAvailable()) {
        const float buttonBottom = h + buttonPanel->getPositionY() * panel->getScaleY() -
                                   button->getContentSize().height * buttonPanel->getScaleY() * 0.5f;
        OpJni::showNativeAdByPosin(buttonBottom / visibleHeight);
        return 0.f;
    }
    if (!shiftWithoutAdvert) return 0.f;
    // Continuing that example, 780 - 720 - 30 = 30, so the layout moves down 30 and the panel ends
    // at 750. A negative shift moves it up.
    const float shift = h - visibleHeight * 0.5f - kRaise;
    layoutRoot->setPositionY(layoutRoot->getPositionY() - shift);
    return shift;
}
