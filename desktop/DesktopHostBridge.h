#pragma once
#include <string>
#include <utility>
#include <vector>

#include "Classes/app/VorodApi.h"
#include "desktop/HostState.h"

namespace desktop {

// The host side of the game's host calls on a desktop: the methods a
// desktop can honour, registered with the game under the names a phone's
// Java host gives them.
//   - reward video and offer wall: available (until a script says not);
//     playing one pays the reward coins through the game's coins callback
//     after a short wait counted in host frame time;
//   - store page and share: written to the log, nothing opens;
//   - the back key on the main menu (callOnBackPressed): the desktop leaves
//     the game, as a phone leaves the app (leaveRequested);
//   - native adverts and the promotion icon: none available, the queries
//     answer false (a script may offer native adverts to test the layout).
// Everything else the game asks for is not registered, so the game's call
// does nothing.
class DesktopHostBridge {
public:
    struct Settings {
        int rewardCoins = 40;
        double rewardDelaySeconds = 2.0;
    };

    // The "desktop" object of "host/host_settings.json" in the resources (a
    // folder or a zip archive): {"rewardCoins": whole number >= 0, "rewardDelaySeconds": >= 0}.
    // A missing file or member keeps the default; a bad one is reported in
    // `warning` and keeps the default too.
    static Settings readSettings(const std::string& resourceDir, std::string& warning);

    DesktopHostBridge() = default;
    ~DesktopHostBridge();
    DesktopHostBridge(const DesktopHostBridge&) = delete;
    DesktopHostBridge& operator=(const DesktopHostBridge&) = delete;

    void setSettings(const Settings& settings) { settings_ = settings; }
    const Settings& settings() const { return settings_; }

    // Registers the methods with the game; uninstall removes every host
    // method and drops rewards not yet paid.
    void install();
    void uninstall();

    void setState(const HostState& state);
    bool videoReady() const { return videoReady_; }
    bool offerWall() const { return offerWall_; }
    bool nativeAds() const { return nativeAds_; }

    // Host time goes on; rewards that fall due are paid, oldest first.
    void advance(double seconds);
    size_t pendingRewards() const { return rewardsDue_.size(); }
    // The game asked the host to leave it (the back key on the main menu).
    bool leaveRequested() const { return leaveRequested_; }

private:
    static int isVideoReady(void* self, const VorodHostValue*, int);
    static int playVideo(void* self, const VorodHostValue*, int);
    static int hasOfferWall(void* self, const VorodHostValue*, int);
    static int playOfferWall(void* self, const VorodHostValue*, int);
    static int usableNativeAds(void* self, const VorodHostValue*, int);
    static int noIcon(void* self, const VorodHostValue*, int);
    static int openStorePage(void* self, const VorodHostValue*, int);
    static int share(void* self, const VorodHostValue*, int);
    static int leaveGame(void* self, const VorodHostValue*, int);

    void scheduleReward(const char* what);

    Settings settings_;
    std::vector<std::pair<std::string, std::string>> registered_; // name, signature
    bool videoReady_ = true;
    bool offerWall_ = true;
    bool nativeAds_ = false;
    bool leaveRequested_ = false;
    double now_ = 0.0;
    std::vector<double> rewardsDue_;
};

} // namespace desktop
