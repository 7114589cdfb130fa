#pragma once
#include <functional>
#include <string>

namespace engine {
class Node;
}

// What the host's two callbacks do in the game, whichever way they arrive:
// the exported JNI functions, the C entry, or the headless script. Always on
// the game-loop thread.
class HostCallbacks {
public:
    // Reward coins of a video or the offer wall. While a video-paid revive
    // is pending the coins are ignored: the level screen (tag 39) of a
    // running level scene (tag 41) revives the player and the flag is
    // cleared; without a level scene nothing happens and the flag stays.
    // Otherwise, for coins above 0, OpJni::_coinsReward is set and the coin
    // reward popup opens over the running scene at z-order 10000.
    static void coinsReward(int coins);
    // A completed store purchase.
    static void paySucc(const std::string& productId);

    // The screens that react to a reward register themselves here: the
    // revive of the level screen, and the coin reward popup (which pays the
    // coins). Without a popup the reward is logged and not paid.
    using ReviveHandler = std::function<void(engine::Node* levelScreen)>;
    using CoinsLayerFactory = std::function<engine::Node*()>;
    static void setReviveHandler(ReviveHandler handler);
    static void setCoinsLayerFactory(CoinsLayerFactory factory);
    // Told of each callback before it acts (a level being recorded keeps
    // them): the coins, or the product id of a purchase (coins then 0).
    using ArrivalObserver = std::function<void(int coins, const std::string* productId)>;
    static void setArrivalObserver(ArrivalObserver observer);

    static constexpr int kLevelSceneTag = 41;
    static constexpr int kLevelScreenTag = 39;
    static constexpr int kCoinsLayerZOrder = 10000;
};
