#pragma once
#include <vector>

class Bubbles;
class ContactListener;
struct Contact;
class RemoveLogic;
class VorodMapLayer;

// The rules of the bubbles and shots that do more than match by colour: air,
// lightning, rock, cloud cover, black hole, gem, fireball, bomb, colour ball
// and the fur balls' contacts. Each handler reads and empties its own contact
// list; they use the clearing and support steps of RemoveLogic.
class BubbleKindRules {
public:
    explicit BubbleKindRules(RemoveLogic* rules);

    // --- contact list handlers, run by RemoveLogic's frame dispatch
    // The handler of a kind's own touch list (BubbleKindTable's
    // touchesOwnList), which it empties. True when a shot was swallowed:
    // the general list then waits a frame.
    bool handleTouches(int kind);
    void disposeKongqiBall();
    void disposeGemBall();
    void disposeShanDianBall();
    // True when a shot fell into a black hole; the general list then waits a frame.
    bool disposeHeiDongBall();
    void disposeHuoQiuBall();
    void disposeZhaDanBall();
    void disposeCaiQiuBall();
    void disposeMaoQiuBall();

    // --- rules triggered from attaching and popping
    // True when the bubble is a lightning bubble and its row was fired.
    bool checkLightningBall(Bubbles* bubble);
    // An ordinary bubble's pop breaks the rocks around it and uncovers clouds.
    void checkRoundBall(Bubbles* bubble);
    void checkRoundYunDuo(Bubbles* bubble);
    // A fixed bubble next to a gem that has a goal gem beside it.
    void checkGroundGem(Bubbles* bubble);
    // The gem rule for a just-fixed bubble beside a gem.
    void disposeGemBall(Bubbles* gem, Bubbles* trigger);

private:
    // A contact's fired shot and the grid bubble it touched; both null when
    // the entry holds no such pair. Skill balls need both indices unset.
    struct ShotAndTarget {
        Bubbles* shot = nullptr;
        Bubbles* target = nullptr;
    };
    ShotAndTarget pairOf(const Contact& entry, bool skillBall) const;
    ContactListener& contacts() const;
    // The bubbles in the cells around a bubble's cell, in neighbour order.
    void neighboursOf(const Bubbles* bubble, std::vector<Bubbles*>& found) const;
    // A gem of the trigger's own colour: its neighbours, the trigger and the gem pop.
    void blowUpGem(Bubbles* gem, Bubbles* trigger);

    RemoveLogic* rules_ = nullptr;
    VorodMapLayer* board_ = nullptr;
};
