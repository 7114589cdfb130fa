/*
 * Puts a shape for each colour number on bubble pictures and aiming dots while colour-blind mode
 * is on. Whether it is on lives in the user data; setEnabled stores it and posts a message, and
 * refreshBoard does the redrawing. Both bubbles and dots pass through decorate, which can be
 * repeated because it replaces its earlier label.
 */
#include "board/ColourSymbols.h"

#include <cstdlib>

#include "board/Bubbles.h"
#include "board/RowCol.h"
#include "board/VorodMapLayer.h"
#include "board/spotContainer.h"
#include "engine/messages/NotificationCenter.h"
#include "engine/scene/LabelTTF.h"
#include "engine/scene/Sprite.h"
#include "save/UserData.h"

namespace {

constexpr const char* kSymbolFont = "fonts/DejaVuSans-Bold.ttf";
// Dark and half clear: readable on every bubble colour and on the white shine.
const engine::Color3B kSymbolColour{30, 30, 40};
constexpr uint8_t kSymbolOpacity = 200;

} // namespace

bool ColourSymbols::isEnabled() { return UserData::sharedUserData()->GetColourBlindMode(); }

void ColourSymbols::setEnabled(bool on) {
    // Stored before the message goes out, so a receiver that asks isEnabled gets the new value.
    UserData::sharedUserData()->SetColourBlindMode(on);
    engine::NotificationCenter::getInstance().postNotification(kChangedMessage);
}

const char* ColourSymbols::symbolOf(int colourNumber) {
    static const char* const symbols[] = {"\u25B2", "\u25CF", "\u25A0", "\u25C6", "\u2605", "\u271A"};
    // Colour 1 reads entry 0 and colour 6 entry 5; 0, 7 or a negative number gives null, meaning
    // no symbol.
    return colourNumber >= 1 && colourNumber <= 6 ? symbols[colourNumber - 1] : nullptr;
}

void ColourSymbols::decorate(engine::Node* picture, int colourNumber, float size) {
    if (!picture) return;
    // The old label goes before the tests below, so colour 0 or a switched-off mode erases it.
    if (engine::Node* old = picture->getChildByTag(kSymbolTag)) old->removeFromParent();
    const char* symbol = symbolOf(colourNumber);
    if (!symbol || !isEnabled()) return;
    engine::LabelTTF* label = engine::LabelTTF::create(symbol, kSymbolFont, size);
    if (!label) return;
    label->setTag(kSymbolTag);
    label->setColor(kSymbolColour);
    label->setOpacity(kSymbolOpacity);
    const engine::Size& box = picture->getContentSize();
    label->setPosition(box.width / 2.f, box.height / 2.f);
    // Above the cover, which sits on the same picture at 6000.
    picture->addChild(label, 7000);
}

void ColourSymbols::refreshBoard(VorodMapLayer& board) {
    for (int row = 0; row < kBoardRows; ++row) {
        for (int col = 0; col < columnsInRow(row); ++col) {
            if (Bubbles* bubble = board.getBubbleAt(row, col)) bubble->showColourSymbol();
        }
    }
    if (Bubbles* shooter = board.getLauncher().getShooterBubble()) shooter->showColourSymbol();
    if (Bubbles* next = board.getLauncher().getNextBubble()) next->showColourSymbol();
    // The dots keep their places: a player aiming now goes on aiming.
    const Bubbles* shooter = board.getLauncher().getShooterBubble();
    // A skill ball has no colour of its own to show, so it gives 0 and the dots lose their
    // symbols, as they do without a shooter.
    const int colour = shooter && !shooter->getIsHuoQiu() && !shooter->getIsZhaDan() && !shooter->getIsCaiQiu()
                           ? std::atoi(shooter->getData().colorNumber.c_str())
                           : 0;
    if (spotContainer* guide = board.getAimGuide()) {
        for (engine::Sprite* dot : guide->getDots()) decorate(dot, colour, kDotSymbolSize);
    }
}
