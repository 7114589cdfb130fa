#pragma once
#include <array>
#include <list>

#include <box2d/box2d.h>

#include "board/BubbleKindTable.h"

class Bubbles;
class VorodMapLayer;

namespace engine {
class Node;
}

// One contact as the listener saw it: its two fixtures in the contact's order.
struct Contact {
    b2Fixture* fixtureA = nullptr;
    b2Fixture* fixtureB = nullptr;
    bool operator==(const Contact& other) const {
        return fixtureA == other.fixtureA && fixtureB == other.fixtureB;
    }
};

// Sorts the contacts of a physics step into lists by what touched what (told
// by the tags of the nodes the bodies carry) and records the landing cell of
// a flying shot. It applies no rule and never changes the world: it is
// called from inside b2World::Step. The rules read and empty the lists after
// the step, in the same frame.
// It also hears of every fixture the world destroys and drops the entries
// that name it, so the rules never read a destroyed fixture.
class ContactListener : public b2ContactListener, public b2DestructionListener {
public:
    using ContactList = std::list<Contact>;

    ContactListener() = default;
    ContactListener(const ContactListener&) = delete;
    ContactListener& operator=(const ContactListener&) = delete;

    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;
    void PreSolve(b2Contact* contact, const b2Manifold* oldManifold) override;
    void PostSolve(b2Contact* contact, const b2ContactImpulse* impulse) override;
    void SayGoodbye(b2Joint* joint) override;
    void SayGoodbye(b2Fixture* fixture) override;

    void SetMapLayer(VorodMapLayer* board) { board_ = board; }

    // The touches of flying bubbles on bubbles of a kind with a list of its
    // own (BubbleKindTable's touchesOwnList); any kind number of the table.
    ContactList& touchesOf(int kind) { return kindTouches_[kind]; }
    // Every list: the named ones below and one per kind.
    static constexpr int kNamedLists = 9;
    static constexpr int kLists = kNamedLists + BubbleKindTable::kKinds;
    std::array<ContactList*, kLists> allLists();

private:
    // Before the names that refer into it.
    std::array<ContactList, BubbleKindTable::kKinds> kindTouches_;

public:
    ContactList _contacts;          // general: bubble against bubble or the top
    ContactList _gatherContacts;    // jar sensor against a falling bubble
    ContactList& _kongqiContacts = kindTouches_[BubbleKind::Air];          // flying bubble against an air bubble
    ContactList& _heidongContacts = kindTouches_[BubbleKind::BlackHole];   // ... against a black hole
    ContactList& _gemContacts = kindTouches_[BubbleKind::Gem];             // ... against a gem
    ContactList& _shandianContacts = kindTouches_[BubbleKind::Lightning];  // ... against a lightning bubble
    ContactList _huoqiuContacts;    // flying fireball against a bubble
    ContactList _zhadanContacts;    // flying bomb against a bubble
    ContactList _caiqiuContacts;    // flying colour ball against a bubble
    ContactList _maoqiuContacts;    // fur ball against a bubble
    ContactList _spareContacts;     // never filled
    ContactList _wallContacts;      // side wall against a bubble
    ContactList _guanziContacts;    // jar collision body against a bubble

private:
    // A flying bubble against a kind with a list of its own. True when the
    // contact was sorted.
    bool sortSpecialHit(Bubbles* flying, engine::Node* flyingNode, Bubbles* hit, const Contact& entry);
    // The first contact of a plain shot: it stops being held at speed, hides,
    // and the landing cell is taken from where it is.
    void landShot(Bubbles* shot, engine::Node* picture);
    // Writes the board's landing cell from a flying bubble's picture.
    void targetFrom(engine::Node* bubbleNode);

    VorodMapLayer* board_ = nullptr;
};
