/*
 * Turns Box2D contact callbacks into lists of fixture pairs for the rules to work through.
 * BeginContact tests a pair from the special cases down to the general one and nearly always stops
 * at the first match, so the order of its tests decides which list gets the pair. On the way it
 * can record a landing cell on the board and set flags on the flying bubble, and later contacts of
 * the same step read those flags back. PreSolve and PostSolve decide how a touching pair collides
 * and keep a flying bubble hidden. Entries are raw fixture pointers, so a destroyed fixture has to
 * be purged from the lists.
 */
#include "board/ContactListener.h"

#include "board/BoardConstants.h"
#include "board/Bubbles.h"
#include "board/VorodMapLayer.h"

namespace {

bool isBubbleNode(const engine::Node* node) { return node && node->getTag() == BoardTag::kBubblePicture; }

// Launcher bubbles, the shot and thrown bubbles carry no row.
bool isFlying(const Bubbles* bubble) { return bubble && bubble->getRowIndex() == -1; }

bool tagBetween(const engine::Node* node, int first, int last) {
    return node->getTag() >= first && node->getTag() <= last;
}

} // namespace

void ContactListener::BeginContact(b2Contact* contact) {
    b2Fixture* fixtureA = contact->GetFixtureA();
    b2Fixture* fixtureB = contact->GetFixtureB();
    // A body without a node stands for its fixture's marker (the side walls).
    engine::Node* a = nodeOfBody(fixtureA->GetBody());
    engine::Node* b = nodeOfBody(fixtureB->GetBody());
    if (!a) a = nodeOfFixture(fixtureA);
    if (!b) b = nodeOfFixture(fixtureB);
    // Without a node on both sides there is no tag to sort by. The getTag calls below rely on this
    // check.
    if (!a || !b) return;
    const Contact entry{fixtureA, fixtureB};

    // The fur ball, wall and jar branches return even when the other side is no bubble, so such
    // pairs never reach the general list.
    if (a->getTag() == BoardTag::kFurBallHolder) {
        if (isBubbleNode(b)) _maoqiuContacts.push_back(entry);
        return;
    }
    if (b->getTag() == BoardTag::kFurBallHolder) {
        if (isBubbleNode(a)) _maoqiuContacts.push_back(entry);
        return;
    }
    if (a->getTag() == BoardTag::kSideWall) {
        if (isBubbleNode(b)) _wallContacts.push_back(entry);
        return;
    }
    if (b->getTag() == BoardTag::kSideWall) {
        if (isBubbleNode(a)) _wallContacts.push_back(entry);
        return;
    }
    if (tagBetween(a, BoardTag::kFirstJarSolid, BoardTag::kLastJarSolid)) {
        if (isBubbleNode(b)) _guanziContacts.push_back(entry);
        return;
    }
    if (tagBetween(b, BoardTag::kFirstJarSolid, BoardTag::kLastJarSolid)) {
        if (isBubbleNode(a)) _guanziContacts.push_back(entry);
        return;
    }
    // Box2D puts the polygon first in a polygon-circle contact, so a jar is A.
    if (tagBetween(a, BoardTag::kFirstJarSensor, BoardTag::kLastJarSensor)) {
        // This case does not return: a falling bubble at a jar sensor is noted here and can still
        // end up in _contacts further down.
        const Bubbles* falling = Bubbles::ofPicture(b);
        if (falling && falling->getIsfall()) _gatherContacts.push_back(entry);
    }

    Bubbles* ownerA = Bubbles::ofPicture(a);
    Bubbles* ownerB = Bubbles::ofPicture(b);
    // A colour ball gets this flag at its first bubble, so its further touches are dropped here.
    // Walls, jars and fur balls were sorted above and still count.
    if ((ownerA && ownerA->getIsSkip()) || (ownerB && ownerB->getIsSkip())) return;

    // Skill balls in flight.
    if (isFlying(ownerA) && ownerA->getIsHuoQiu()) {
        // A fireball is not flagged and records no landing cell, so it adds one entry for each
        // bubble it begins to touch.
        if (isBubbleNode(b)) _huoqiuContacts.push_back(entry);
        return;
    }
    if (isFlying(ownerB) && ownerB->getIsHuoQiu()) {
        if (isBubbleNode(a)) _huoqiuContacts.push_back(entry);
        return;
    }
    if (isFlying(ownerA) && ownerA->getIsZhaDan() && isBubbleNode(b)) {
        // The cell comes from where the bomb is now. A second touch in flight would overwrite it
        // with a newer one.
        targetFrom(a);
        _zhadanContacts.push_back(entry);
        return;
    }
    if (isFlying(ownerB) && ownerB->getIsZhaDan() && isBubbleNode(a)) {
        targetFrom(b);
        _zhadanContacts.push_back(entry);
        return;
    }
    if (isFlying(ownerA) && ownerA->getIsCaiQiu() && isBubbleNode(b)) {
        targetFrom(a);
        _caiqiuContacts.push_back(entry);
        ownerA->setIsSkip(true);
        return;
    }
    if (isFlying(ownerB) && ownerB->getIsCaiQiu() && isBubbleNode(a)) {
        targetFrom(b);
        _caiqiuContacts.push_back(entry);
        ownerB->setIsSkip(true);
        return;
    }

    // A flying bubble against a special kind.
    if (sortSpecialHit(ownerA, a, ownerB, entry)) return;
    // The roles are swapped but the entry keeps the contact's own fixture order, so a reader of
    // the lists must check which side is the flying bubble.
    if (sortSpecialHit(ownerB, b, ownerA, entry)) return;

    // The pair is stored before the landing test. A shot that meets two bubbles in one step leaves
    // two entries, but only the first sets the landing cell.
    _contacts.push_back(entry);
    if (isFlying(ownerA) && !ownerA->getIsCollision()) {
        landShot(ownerA, a);
        // Box2D enables a contact again at its next update, so this cancels the collision for the
        // current step only.
        contact->SetEnabled(false);
        return;
    }
    if (isFlying(ownerB) && !ownerB->getIsCollision()) {
        landShot(ownerB, b);
        // As fixture B the shot still collides in this step.
        contact->SetEnabled(true);
    }
}

bool ContactListener::sortSpecialHit(Bubbles* flying, engine::Node* flyingNode, Bubbles* hit, const Contact& entry) {
    if (!isFlying(flying) || !hit) return false;
    const BubbleKindTable::Row& kind = BubbleKindTable::of(hit->getKind());
    if (!kind.touchesOwnList) return false;
    if (kind.landsAtTouch) targetFrom(flyingNode);
    touchesOf(kind.kind).push_back(entry);
    return true;
}

// The row stays -1, so isFlying still holds for a landed shot. The collision flag is what keeps a
// later contact from landing it again.
void ContactListener::landShot(Bubbles* shot, engine::Node* picture) {
    shot->setIsShootBubble(false);
    shot->setIsCollision(true);
    shot->setIsReadyShow(false);
    picture->setVisible(false);
    targetFrom(picture);
}

void ContactListener::EndContact(b2Contact* contact) {
    const Contact ended{contact->GetFixtureA(), contact->GetFixtureB()};
    // Only the general list forgets a contact that ended. The other lists keep theirs, so a bubble
    // that touches a wall and leaves it before the lists are read still counts.
    for (auto it = _contacts.begin(); it != _contacts.end(); ++it) {
        if (*it == ended) {
            _contacts.erase(it);
            return;
        }
    }
}

void ContactListener::PreSolve(b2Contact* contact, const b2Manifold*) {
    b2Body* bodyA = contact->GetFixtureA()->GetBody();
    b2Body* bodyB = contact->GetFixtureB()->GetBody();
    engine::Node* a = nodeOfBody(bodyA);
    engine::Node* b = nodeOfBody(bodyB);
    Bubbles* ownerA = Bubbles::ofPicture(a);
    Bubbles* ownerB = Bubbles::ofPicture(b);

    // Needs a bubble that is not null; each use below tests the owner first.
    const auto kindOf = [](const Bubbles* bubble) -> const BubbleKindTable::Row& {
        return BubbleKindTable::of(bubble->getKind());
    };
    // A shot passes through some kinds (air).
    if (isFlying(ownerA) && ownerB && kindOf(ownerB).shotPassesThrough) contact->SetEnabled(false);
    if (isFlying(ownerB) && ownerA && kindOf(ownerA).shotPassesThrough) contact->SetEnabled(false);
    // Falling bubbles pass through each other.
    if (ownerA && ownerB && ownerA->getIsfall() && ownerB->getIsfall()) contact->SetEnabled(false);
    // Some kinds stop the shot dead (the black hole).
    if (isFlying(ownerA) && ownerB && kindOf(ownerB).stopsShot && bodyA->GetType() != b2_staticBody)
        bodyA->SetLinearVelocity(b2Vec2_zero);
    // Box2D calls PreSolve before it solves velocities, so the shot enters the solver of this step
    // already at rest.
    if (isFlying(ownerB) && ownerA && kindOf(ownerA).stopsShot && bodyB->GetType() != b2_staticBody)
        bodyB->SetLinearVelocity(b2Vec2_zero);
    // The frame update shows it again from isReadyShow.
    if (isFlying(ownerA)) a->setVisible(false);
    if (isFlying(ownerB)) b->setVisible(false);
}

void ContactListener::PostSolve(b2Contact* contact, const b2ContactImpulse*) {
    engine::Node* a = nodeOfBody(contact->GetFixtureA()->GetBody());
    engine::Node* b = nodeOfBody(contact->GetFixtureB()->GetBody());
    if (isFlying(Bubbles::ofPicture(a))) a->setVisible(false);
    if (isFlying(Bubbles::ofPicture(b))) b->setVisible(false);
}

void ContactListener::targetFrom(engine::Node* bubbleNode) {
    if (!board_ || !bubbleNode) return;
    const engine::Vec2 position = bubbleNode->getPosition();
    board_->setLandingCell(board_->GetRowColByPos(static_cast<int>(position.x), static_cast<int>(position.y)));
}

void ContactListener::SayGoodbye(b2Joint*) {}

void ContactListener::SayGoodbye(b2Fixture* fixture) {
    const auto names = [fixture](const Contact& entry) {
        return entry.fixtureA == fixture || entry.fixtureB == fixture;
    };
    // Box2D calls this for the fixtures of a body being destroyed. The fixture may be on either
    // side and in several lists, so all of them are searched.
    for (ContactList* list : allLists()) list->remove_if(names);
}

std::array<ContactListener::ContactList*, ContactListener::kLists> ContactListener::allLists() {
    // The kind lists follow the nine named ones. A new named list must also raise kNamedLists, or
    // the loop would overwrite it. The names that refer into kindTouches_ are left out because the
    // loop already covers their lists.
    std::array<ContactList*, kLists> lists{&_contacts,       &_gatherContacts, &_huoqiuContacts,
                                           &_zhadanContacts, &_caiqiuContacts, &_maoqiuContacts,
                                           &_spareContacts,  &_wallContacts,   &_guanziContacts};
    for (int kind = 0; kind < BubbleKindTable::kKinds; ++kind) lists[kNamedLists + kind] = &kindTouches_[kind];
    return lists;
}
