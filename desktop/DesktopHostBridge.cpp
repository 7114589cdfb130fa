/*
 * Answers, on a desktop, the calls the game makes to its phone host. install registers static
 * callbacks with the object itself as their context, and the game's calls then come back to that
 * object. The callbacks answer from flags that setState changes, print a line to stderr, or queue
 * a reward. Rewards wait on the bridge's own clock, which moves only when advance is called, and
 * are paid from there. The object must stay at the same address while it is installed.
 */
#include "desktop/DesktopHostBridge.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>

#include <rapidjson/document.h>

#include "engine/files/JsonText.h"
#include "engine/files/ResourceSource.h"

namespace desktop {

namespace {

// install and uninstall must use the same class name, or the methods would not be found again for
// removal.
const char kBridgeClass[] = "com/trovalink/OpMain";

} // namespace

// Every way out returns usable settings, because they start from the defaults and a member
// replaces its default only after passing its check. One bad member does not stop the other from
// being read.
DesktopHostBridge::Settings DesktopHostBridge::readSettings(const std::string& resourceDir, std::string& warning) {
    Settings settings;
    warning.clear();
    // Read as the game reads its resources, from a folder or an archive.
    const std::filesystem::path path = std::filesystem::path(resourceDir) / "host" / "host_settings.json";
    std::string error;
    const std::unique_ptr<engine::ResourceSource> resources = engine::ResourceSource::open(resourceDir, error);
    std::string text;
    // Having no settings file is normal, so this returns the defaults without a warning. The path
    // built above serves only the messages.
    if (!resources || !resources->readFile("host/host_settings.json", text)) return settings;
    rapidjson::Document doc;
    if (!engine::JsonText::parse(doc, text) || !doc.IsObject()) {
        warning = path.string() + " is not a JSON object; desktop host defaults kept";
        return settings;
    }
    const auto desktopMember = doc.FindMember("desktop");
    if (desktopMember == doc.MemberEnd()) return settings;
    if (!desktopMember->value.IsObject()) {
        warning = path.string() + ": \"desktop\" is not an object; desktop host defaults kept";
        return settings;
    }
    const rapidjson::Value& desktopSettings = desktopMember->value;
    const auto coins = desktopSettings.FindMember("rewardCoins");
    if (coins != desktopSettings.MemberEnd()) {
        // IsInt also turns away 5.0 and numbers too large for an int.
        if (coins->value.IsInt() && coins->value.GetInt() >= 0) {
            settings.rewardCoins = coins->value.GetInt();
        } else {
            warning = path.string() + ": \"rewardCoins\" must be a whole number, 0 or more";
        }
    }
    const auto delay = desktopSettings.FindMember("rewardDelaySeconds");
    if (delay != desktopSettings.MemberEnd()) {
        // Whole numbers and fractions both pass. An infinite delay would never come due in
        // advance.
        if (delay->value.IsNumber() && std::isfinite(delay->value.GetDouble()) && delay->value.GetDouble() >= 0) {
            settings.rewardDelaySeconds = delay->value.GetDouble();
        } else {
            warning = path.string() + ": \"rewardDelaySeconds\" must be a number, 0 or more";
        }
    }
    return settings;
}

// The registrations hold a pointer to this object, so they must be gone before it is.
DesktopHostBridge::~DesktopHostBridge() { uninstall(); }

namespace {

// One callback to register. The signatures use JNI notation: no arguments, with Z for a boolean
// result and V for none.
struct Method {
    const char* name;
    const char* signature;
    VorodHostMethod method;
};

} // namespace

// Remembers each name and signature, as uninstall needs both to take back exactly these methods.
void DesktopHostBridge::install() {
    const Method methods[] = {
        {"callIsVideoReady", "()Z", isVideoReady},  {"callVideoPlay", "()V", playVideo},
        {"hasOffer", "()Z", hasOfferWall},           {"callOferrwallPlay", "()V", playOfferWall},
        {"usableNativeAds", "()Z", usableNativeAds}, {"hasIcon", "()Z", noIcon},
        {"callViewInMarket", "()V", openStorePage},  {"callShare", "()V", share},
        {"callOnBackPressed", "()Z", leaveGame},
    };
    registered_.clear();
    for (const Method& method : methods) {
        vorod_host_register(kBridgeClass, method.name, method.signature, method.method, this);
        registered_.emplace_back(method.name, method.signature);
    }
}

// Registers null over each remembered method. A second call finds the list empty and does nothing,
// so the destructor may follow an explicit uninstall. Rewards still waiting are dropped unpaid.
void DesktopHostBridge::uninstall() {
    // Only our own methods: others (the game's analytics) stay registered.
    for (const auto& [name, signature] : registered_) {
        vorod_host_register(kBridgeClass, name.c_str(), signature.c_str(), nullptr, nullptr);
    }
    registered_.clear();
    rewardsDue_.clear();
}

// Changes only the members that are given; the others keep their last value.
void DesktopHostBridge::setState(const HostState& state) {
    if (state.videoReady) videoReady_ = *state.videoReady;
    if (state.offerWall) offerWall_ = *state.offerWall;
    if (state.nativeAds) nativeAds_ = *state.nativeAds;
}

// Due times are appended in the order they were asked for, so with one delay for all the front is
// the earliest. The small tolerance absorbs rounding: a reward due at 2 s is paid even if 120
// frames of 1/60 s add up to slightly less.
void DesktopHostBridge::advance(double seconds) {
    now_ += seconds;
    // Paid one at a time: a reward may make the game ask for another.
    while (!rewardsDue_.empty() && rewardsDue_.front() <= now_ + 1e-9) {
        // Removed before it is paid, because the payment may call back into the bridge and change
        // this list.
        rewardsDue_.erase(rewardsDue_.begin());
        vorod_host_coins_reward(settings_.rewardCoins);
    }
}

// Only the due time is queued. The number of coins is read from the settings when the reward is
// paid.
void DesktopHostBridge::scheduleReward(const char* what) {
    std::fprintf(stderr, "vorod: host: %s plays; %d coins in %.1f s\n", what, settings_.rewardCoins,
                 settings_.rewardDelaySeconds);
    rewardsDue_.push_back(now_ + settings_.rewardDelaySeconds);
}

int DesktopHostBridge::isVideoReady(void* self, const VorodHostValue*, int) {
    return static_cast<DesktopHostBridge*>(self)->videoReady_ ? 1 : 0;
}

// Playing does not use up the video: the ready flag stays set, so each further call queues another
// reward. The result is 0 because the method is registered as returning nothing.
int DesktopHostBridge::playVideo(void* self, const VorodHostValue*, int) {
    auto* bridge = static_cast<DesktopHostBridge*>(self);
    if (bridge->videoReady_) {
        bridge->scheduleReward("reward video");
    } else {
        std::fprintf(stderr, "vorod: host: no reward video ready\n");
    }
    return 0;
}

int DesktopHostBridge::hasOfferWall(void* self, const VorodHostValue*, int) {
    return static_cast<DesktopHostBridge*>(self)->offerWall_ ? 1 : 0;
}

// Pays the same coins after the same delay as the video, but depends on its own flag.
int DesktopHostBridge::playOfferWall(void* self, const VorodHostValue*, int) {
    auto* bridge = static_cast<DesktopHostBridge*>(self);
    if (bridge->offerWall_) {
        bridge->scheduleReward("offer wall");
    } else {
        std::fprintf(stderr, "vorod: host: no offer wall available\n");
    }
    return 0;
}

int DesktopHostBridge::usableNativeAds(void* self, const VorodHostValue*, int) {
    return static_cast<DesktopHostBridge*>(self)->nativeAds_ ? 1 : 0;
}

int DesktopHostBridge::noIcon(void*, const VorodHostValue*, int) { return 0; }

// Only raises a flag and answers true. The game is not torn down here, inside its own call.
int DesktopHostBridge::leaveGame(void* self, const VorodHostValue*, int) {
    std::fprintf(stderr, "vorod: host: back on the main menu; leaving the game\n");
    static_cast<DesktopHostBridge*>(self)->leaveRequested_ = true;
    return 1;
}

int DesktopHostBridge::openStorePage(void*, const VorodHostValue*, int) {
    std::fprintf(stderr, "vorod: host: the store page was asked for (a desktop has none to open)\n");
    return 0;
}

int DesktopHostBridge::share(void*, const VorodHostValue*, int) {
    std::fprintf(stderr, "vorod: host: sharing was asked for (a desktop has no share sheet)\n");
    return 0;
}

} // namespace desktop
