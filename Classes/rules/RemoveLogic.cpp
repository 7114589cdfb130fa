#include "rules/RemoveLogic.h"

#include <algorithm>
#include <memory>
#include <new>
#include <string>

#include <box2d/box2d.h>

#include "board/BoardConstants.h"
#include "board/BottomGuanzi.h"
#include "board/Bubbles.h"
#include "board/ContactListener.h"
#include "board/VorodMapLayer.h"
#include "engine/animation/Armature.h"
#include "engine/animation/ArmatureAnimation.h"
#include "engine/base/Log.h"
#include "play/DizurevevLayer.h"
#include "play/DizurevevScene.h"
#include "rules/SpecialBubbleRules.h"

namespace {

constexpr int kBubbleZOrder = 5000;
constexpr int kEffectZOrder = 5001;

// Cells already taken into a walk; a grid-shaped set keeps the
// "not yet listed" test constant-time on a full board.
class VisitedCells {
public:
    bool contains(const RowCol& cell) const { return seen_[cell.row][cell.col]; }
    void add(const RowCol& cell) { seen_[cell.row][cell.col] = true; }

private:
    bool seen_[kBoardRows][kBoardColumns] = {};
};

bool carriesSupport(const Bubbles* bubble) {
    return bubble && !bubble->getIsWaitRemove() && !bubble->getIsRemoving();
}

} // namespace

RemoveLogic* RemoveLogic::create(VorodMapLayer* board) {
    RemoveLogic* rules = new (std::nothrow) RemoveLogic();
    if (rules && rules->Init(board)) {
        rules->autorelease();
        return rules;
    }
    delete rules;
    return nullptr;
}

bool RemoveLogic::Init(VorodMapLayer* board) {
    if (!engine::Node::init()) return false;
    if (!board) {
        engine::Log::error("rules: no board to work on");
        return false;
    }
    board_ = board;
    world_ = board->getWorld();
    listener_ = board->getContactListener();
    comboCount_ = 0;
    specials_ = new SpecialBubbleRules(this);
    return true;
}

RemoveLogic::~RemoveLogic() { delete specials_; }

void RemoveLogic::update(float) {
    if (!board_->getIsCompleted()) {
        specials_->disposeKongqiBall();
        specials_->disposeGemBall();
        specials_->disposeShanDianBall();
        // A shot swallowed by a black hole leaves the general list for the next frame.
        if (!specials_->disposeHeiDongBall()) disposeContactBall();
        specials_->disposeHuoQiuBall();
        specials_->disposeZhaDanBall();
        specials_->disposeCaiQiuBall();
    } else {
        // Nothing reads the shot lists any more; keep them from growing.
        for (ContactListener::ContactList* list :
             {&listener_->_contacts, &listener_->_kongqiContacts, &listener_->_heidongContacts, &listener_->_gemContacts,
              &listener_->_shandianContacts, &listener_->_huoqiuContacts, &listener_->_zhadanContacts,
              &listener_->_caiqiuContacts})
            list->clear();
    }
    disposeGatherBall();
    specials_->disposeMaoQiuBall();
    disposeMusic();
}

Bubbles* RemoveLogic::getBubbleByFixture(b2Fixture* fixture) {
    engine::Node* picture = fixture ? nodeOfBody(fixture->GetBody()) : nullptr;
    lastFixtureBubble_ = nullptr;
    if (picture && picture->getTag() == BoardTag::kBubblePicture && picture->getParent())
        lastFixtureBubble_ = dynamic_cast<Bubbles*>(picture->getParent());
    return lastFixtureBubble_;
}

DizurevevLayer* RemoveLogic::getLevelLayer() const {
    DizurevevScene* scene = board_ ? board_->getGameScene() : nullptr;
    return scene ? scene->getGameLayer() : nullptr;
}

RowCol RemoveLogic::landingCell() const {
    const FloatRowCol& landing = board_->getLandingCell();
    return RowCol(static_cast<int>(landing.row), static_cast<int>(landing.col));
}

engine::Vec2 RemoveLogic::containerPosition(const RowCol& cell) const {
    return board_->getPosByRowAndCol(cell.row, cell.col) - engine::Vec2(0.f, board_->getScrollOffset());
}

void RemoveLogic::disposeContactBall() {
    ContactListener::ContactList& contacts = listener_->_contacts;
    for (const Contact& entry : contacts) {
        Bubbles* a = getBubbleByFixture(entry.fixtureA);
        Bubbles* b = getBubbleByFixture(entry.fixtureB);
        Bubbles* shot = nullptr;
        bool atTop = false;
        if (a && b) {
            if (a->getIsRemove() || b->getIsRemove()) continue;
            if (a->getRowIndex() == -1 && b->getRowIndex() != -1) shot = a;
            else if (b->getRowIndex() == -1 && a->getRowIndex() != -1) shot = b;
            if (!shot || shot->getIsWaitRemove()) continue;
        } else {
            const auto isTop = [](b2Fixture* fixture) {
                const engine::Node* node = nodeOfBody(fixture->GetBody());
                return node && node->getTag() == BoardTag::kTopBody;
            };
            const auto isFreeShot = [](const Bubbles* bubble) {
                return bubble && bubble->getRowIndex() == -1 && !bubble->getIsRemove();
            };
            if (isTop(entry.fixtureB) && isFreeShot(a)) shot = a;
            else if (isTop(entry.fixtureA) && isFreeShot(b)) shot = b;
            if (!shot) continue;
            atTop = true;
        }
        attachShot(shot, atTop);
        break;
    }
    contacts.clear();
}

void RemoveLogic::attachShot(Bubbles* shot, bool atTop) {
    const BUBBLE_DATA data = shot->getData();
    const bool colourBall = atTop && shot->getIsCaiQiu();
    const bool bomb = atTop && shot->getIsZhaDan();
    shot->removeBubble2();

    const RowCol cell = landingCell();
    DizurevevLayer* level = getLevelLayer();
    if (level && board_->getDownObjectAt(cell.row, cell.col)) level->popStarNumber();

    if (colourBall || bomb) {
        // A skill ball that met no bubble only shows its end where it stopped.
        Bubbles* ghost = Bubbles::create(data, board_);
        if (!ghost) return;
        ghost->initBody(world_, board_->getAnchorBody(), cell, true, 2);
        board_->getBubbleContainer()->addChild(ghost, kBubbleZOrder);
        if (ghost->getArmature()) ghost->getArmature()->setPosition(containerPosition(cell));
        runFallCheck();
        if (colourBall) ghost->removeCaiQiu();
        else ghost->removeZhaDan();
        return;
    }
    Bubbles* fixed = fixationNewBubble(data, cell);
    if (fixed) {
        checkRoundYunDuo(fixed);
        execClearBubble(fixed);
        checkGroundGem(fixed);
    }
    runFallCheck();
}

Bubbles* RemoveLogic::fixationNewBubble(const BUBBLE_DATA& data, const RowCol& cell) {
    // The board refuses occupied and outside cells; refuse before building
    // anything so that nothing is left half made.
    if (!IsValidPos(cell.row, cell.col) || board_->getBubbleAt(cell.row, cell.col)) {
        engine::Log::warning(engine::formatString("rules: no free cell at (%d, %d) for a shot; it is dropped", cell.row,
                                                  cell.col));
        return nullptr;
    }
    Bubbles* bubble = Bubbles::create(data, board_);
    if (!bubble) return nullptr;
    bubble->initBody(world_, board_->getAnchorBody(), cell, true, 2);
    board_->getBubbleContainer()->addChild(bubble, kBubbleZOrder);
    board_->placeBubble(cell.row, cell.col, bubble);
    bubble->setRowColIndex(cell.row, cell.col);
    if (bubble->getArmature()) bubble->getArmature()->setPosition(containerPosition(cell));
    if (bubble->GetBody()) bubble->GetBody()->SetLinearVelocity(b2Vec2(0.f, 30.f));

    std::vector<RowCol> around;
    GetAround(cell.row, cell.col, around);
    for (const RowCol& next : around) {
        if (Bubbles* neighbour = board_->getBubbleAt(next.row, next.col)) checkLightningBall(neighbour);
    }
    return bubble;
}

void RemoveLogic::execClearBubble(Bubbles* bubble) {
    const std::vector<RowCol> group = findClearBubble(bubble);
    BottomGuanzi* jars = board_->getBottomGuanzi();
    if (!group.empty()) {
        ++comboCount_;
        if (jars) jars->addMaoQiu();
    } else {
        playLightball();
        comboCount_ = 0;
        if (DizurevevLayer* level = getLevelLayer()) level->musicShotNotRemove();
        if (jars) jars->deleteMaoQiu();
    }
    if (DizurevevLayer* level = getLevelLayer()) level->gameComb(comboCount_);
    clearBubble(group);
}

void RemoveLogic::playLightball() {
    engine::Armature* glow = engine::Armature::create("lightball");
    if (!glow) return;
    glow->setPosition(containerPosition(landingCell()));
    board_->getBubbleContainer()->addChild(glow, kEffectZOrder);
    playOnceThenRemove(glow, "lightball");
}

void RemoveLogic::playOnceThenRemove(engine::Armature* armature, const char* movement) {
    armature->getAnimation()->setMovementEventCallFunc(
        [](engine::Armature* played, engine::MovementEventType type, const std::string&) {
            if (type != engine::MovementEventType::Complete) return;
            played->getAnimation()->setMovementEventCallFunc(nullptr);
            // Autoreleased, not released: this runs inside the armature's own step.
            played->retain();
            played->removeFromParent();
            played->autorelease();
        });
    armature->getAnimation()->play(movement);
}

void RemoveLogic::clearBubble(const std::vector<RowCol>& cells) {
    int index = 1;
    for (const RowCol& cell : cells) {
        Bubbles* bubble = board_->getBubbleAt(cell.row, cell.col);
        if (!bubble) continue;
        bubble->setIRemoveIndex(index++);
        board_->clearCell(cell.row, cell.col);
        bubble->removeBubble();
    }
}

void RemoveLogic::removeBubble(Bubbles* bubble) {
    if (!bubble) return;
    takeOffBoard(bubble);
    bubble->removeBubble();
}

void RemoveLogic::takeOffBoard(Bubbles* bubble) {
    const int row = bubble->getRowIndex();
    const int col = bubble->getColumnIndex();
    if (IsValidPos(row, col) && board_->getBubbleAt(row, col) == bubble) {
        board_->clearCell(row, col);
        return;
    }
    std::vector<Bubbles*>& list = board_->getBoardBubbles();
    list.erase(std::remove(list.begin(), list.end(), bubble), list.end());
}

void RemoveLogic::FallBubble(const std::vector<RowCol>& cells) {
    for (const RowCol& cell : cells) {
        Bubbles* bubble = board_->getBubbleAt(cell.row, cell.col);
        if (!bubble) continue;
        switch (bubble->getKind()) {
        case BubbleKind::Lightning:
            checkLightningBall(bubble);
            // A lightning bubble without a body is not taken by its own row;
            // left in its cell it would be found unsupported again forever.
            if (board_->getBubbleAt(cell.row, cell.col) == bubble) removeBubble(bubble);
            FallBubble(checkFallBubble());
            break;
        case BubbleKind::Air:
        case BubbleKind::Rock:
        case BubbleKind::BlackHole:
        case BubbleKind::NoRule:
        case BubbleKind::Gem:
            removeBubble(bubble);
            break;
        default:
            bubble->fallBubble();
            board_->clearCell(cell.row, cell.col);
            // Far above the play a bubble keeps no body; it could never reach a jar.
            if (!bubble->GetBody()) bubble->removeBubble2();
            break;
        }
    }
}

void RemoveLogic::runFallCheck() { FallBubble(checkFallBubble()); }

void RemoveLogic::disposeGatherBall() {
    ContactListener::ContactList& contacts = listener_->_gatherContacts;
    BottomGuanzi* jars = board_->getBottomGuanzi();
    for (const Contact& entry : contacts) {
        engine::Node* jar = nodeOfBody(entry.fixtureA->GetBody());
        engine::Node* picture = nodeOfBody(entry.fixtureB->GetBody());
        if (!jar || !picture || picture->getTag() != BoardTag::kBubblePicture) continue;
        Bubbles* bubble = dynamic_cast<Bubbles*>(picture->getParent());
        if (!bubble) continue;
        takeOffBoard(bubble);
        bubble->removeBubbleLater();
        if (jars) jars->playTubeBall(jar->getTag());
    }
    contacts.clear();
}

void RemoveLogic::disposeMusic() {
    DizurevevLayer* level = getLevelLayer();
    if (level && !listener_->_guanziContacts.empty()) level->musicCollodeBucket();
    if (level && !listener_->_wallContacts.empty()) level->musicBubbleHitWall();
    listener_->_guanziContacts.clear();
    listener_->_wallContacts.clear();
}

bool RemoveLogic::checkLightningBall(Bubbles* bubble) { return specials_->checkLightningBall(bubble); }
void RemoveLogic::checkRoundBall(Bubbles* bubble) { specials_->checkRoundBall(bubble); }
void RemoveLogic::checkRoundYunDuo(Bubbles* bubble) { specials_->checkRoundYunDuo(bubble); }
void RemoveLogic::checkGroundGem(Bubbles* bubble) { specials_->checkGroundGem(bubble); }
void RemoveLogic::checkGameOver() {}
void RemoveLogic::checkGameOverUpdate(float) {}
void RemoveLogic::completiong() {}
void RemoveLogic::checkUpdate(float) {}
void RemoveLogic::throwBubble() {}
void RemoveLogic::checkThrowBubbleUpdate(float) {}
void RemoveLogic::clerReadyBubble() {}

std::vector<RowCol> RemoveLogic::findSameBubble(Bubbles* bubble) const {
    std::vector<RowCol> group;
    if (!bubble) return group;
    const RowCol start(bubble->getRowIndex(), bubble->getColumnIndex());
    group.push_back(start);
    // A bubble outside the grid has no neighbours, so the walk ends at once.
    if (!IsValidPos(start.row, start.col)) return group;

    auto visited = std::make_unique<VisitedCells>();
    visited->add(start);
    std::vector<RowCol> around;
    for (size_t i = 0; i < group.size(); ++i) {
        around.clear();
        GetAround(group[i].row, group[i].col, around);
        for (const RowCol& cell : around) {
            if (visited->contains(cell)) continue;
            const Bubbles* neighbour = board_->getBubbleAt(cell.row, cell.col);
            if (!neighbour || neighbour->getKey() != bubble->getKey()) continue;
            visited->add(cell);
            group.push_back(cell);
        }
    }
    return group;
}

std::vector<RowCol> RemoveLogic::findClearBubble(Bubbles* bubble) const {
    std::vector<RowCol> group = findSameBubble(bubble);
    if (group.size() < 3) group.clear();
    return group;
}

std::vector<RowCol> RemoveLogic::checkFallBubble() const {
    std::vector<RowCol> reached;
    auto visited = std::make_unique<VisitedCells>();
    for (int col = 0; col < kBoardColumns; ++col) {
        if (!carriesSupport(board_->getBubbleAt(0, col))) continue;
        reached.emplace_back(0, col);
        visited->add(reached.back());
    }

    std::vector<RowCol> unsupported;
    if (reached.empty()) {
        // Nothing hangs from the top: everything not already going drops.
        for (int row = 0; row < kBoardRows; ++row)
            for (int col = 0; col < columnsInRow(row); ++col)
                if (carriesSupport(board_->getBubbleAt(row, col))) unsupported.emplace_back(row, col);
        return unsupported;
    }

    std::vector<RowCol> around;
    for (size_t i = 0; i < reached.size(); ++i) {
        around.clear();
        GetAround(reached[i].row, reached[i].col, around);
        for (const RowCol& cell : around) {
            if (visited->contains(cell) || !carriesSupport(board_->getBubbleAt(cell.row, cell.col))) continue;
            visited->add(cell);
            reached.push_back(cell);
        }
    }
    for (int row = 0; row < kBoardRows; ++row)
        for (int col = 0; col < columnsInRow(row); ++col)
            if (board_->getBubbleAt(row, col) && !visited->contains(RowCol(row, col)))
                unsupported.emplace_back(row, col);
    return unsupported;
}
