#include "play/TapToFire.h"

#include "board/VorodMapLayer.h"
#include "engine/input/Touch.h"
#include "play/DizurevevLayer.h"
#include "save/PlayerSettings.h"

bool TapToFire::began(DizurevevLayer& layer, engine::Touch* touch) {
    if (!holding_) holdingId_ = touch->getId();
    if (!PlayerSettings::tapToFire()) {
        // The choice went while a finger was held: it goes without firing.
        if (holding_) {
            holding_ = false;
            layer.onTouchCancelled(touch);
        }
        return layer.onTouchBegan(touch);
    }
    // The held finger is down already: this tap only says where it goes.
    return holding_ || layer.onTouchBegan(touch);
}

void TapToFire::moved(DizurevevLayer& layer, engine::Touch* touch) {
    if (!holding_) {
        layer.onTouchMoved(touch);
        return;
    }
    engine::Touch held(holdingId_, touch->getLocation());
    layer.onTouchMoved(&held);
}

void TapToFire::ended(DizurevevLayer& layer, engine::Touch* touch) {
    const VorodMapLayer* board = layer.getMapLayer();
    const bool onLauncher = board && board->isTouchOnLauncher(touch);
    if (!PlayerSettings::tapToFire() || onLauncher) {
        // A release as ever; on the launcher it swaps instead of firing.
        lift(layer, touch->getLocation());
        return;
    }
    if (holding_ && touch->getLocation().distance(aim_) <= kFireRadius) {
        lift(layer, aim_);
        return;
    }
    if (holding_) {
        engine::Touch held(holdingId_, touch->getLocation());
        layer.onTouchMoved(&held);
    } else {
        holding_ = true;
    }
    aim_ = touch->getLocation();
}

void TapToFire::cancelled(DizurevevLayer& layer, engine::Touch* touch) {
    // A tap that went astray leaves the held aim where it is.
    if (holding_ && PlayerSettings::tapToFire()) return;
    holding_ = false;
    layer.onTouchCancelled(touch);
}

void TapToFire::lift(DizurevevLayer& layer, const engine::Vec2& at) {
    engine::Touch finger(holdingId_, at);
    holding_ = false;
    layer.onTouchEnded(&finger);
}
