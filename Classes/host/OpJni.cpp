/*
 * Turns each game call into one call through HostBridge, given a class name, a method name and a
 * JNI signature. Most calls pass through callHost, which fixes the class to kBridgeClass, and
 * callVoid and ask narrow it further to calls without arguments. onEvent goes to the bridge
 * directly because its class differs. The bridge answers with an optional int, so a missing answer
 * stays distinct from 0 until a query here decides what it means.
 */
#include "host/OpJni.h"

#include <optional>

#include "engine/core/Director.h"
#include "host/HostBridge.h"

const char* const OpJni::kBridgeClass = "com/trovalink/OpMain";
const char* const OpJni::kEventClass = "com/common/utils/UmengEvent";

int OpJni::_coinsReward = 0;
bool OpJni::_isVideoReady = false;
bool OpJni::_isConnSucc = false;

namespace {

// The signature has to list the same number and kinds of values as the arguments, as "(II)V" does
// for two ints; the compiler does not compare them.
std::optional<int> callHost(const char* name, const char* signature, const std::vector<HostArgument>& arguments = {}) {
    return HostBridge::getInstance().call(OpJni::kBridgeClass, name, signature, arguments);
}

void callVoid(const char* name) { callHost(name, "()V"); }

// A missing answer and an answer of 0 both come out as false.
bool ask(const char* name) {
    const std::optional<int> answer = callHost(name, "()Z");
    return answer.has_value() && *answer != 0;
}

// A std::string must not be built from a null pointer, so null becomes an empty string.
std::string text(const char* value) { return value ? std::string(value) : std::string(); }

} // namespace

bool OpJni::callOnBackPressed() { return ask("callOnBackPressed"); }
void OpJni::callToMarket() { callVoid("callViewInMarket"); }
void OpJni::callShare() { callVoid("callShare"); }

void OpJni::onEvent(const char* id, const char* label, int value) {
    HostBridge::getInstance().call(kEventClass, "onEvent", "(Ljava/lang/String;Ljava/lang/String;I)I",
                                   {text(id), text(label), value});
}

void OpJni::hiddenBanner() { callVoid("hideBanner"); }
void OpJni::showBanner() { callVoid("showBanner"); }

bool OpJni::callIsVideoReady() {
    const std::optional<int> answer = callHost("callIsVideoReady", "()Z");
    if (answer.has_value()) _isVideoReady = *answer != 0;
    return _isVideoReady;
}

void OpJni::callVideoPlay() { callVoid("callVideoPlay"); }
bool OpJni::hasOffer() { return ask("hasOffer"); }
void OpJni::callOfferWall() { callVoid("callOferrwallPlay"); }

bool OpJni::isNativeAdsAvailable() { return ask("usableNativeAds"); }
void OpJni::showNativeAdByPosin(float y) { callHost("showNativeAdByPostion", "(F)V", {y}); }

void OpJni::showNativeAdByUp() {
    const engine::Size visible = engine::Director::getInstance().getVisibleSize();
    // The casts match the two I's in the signature: a width of 640.75 goes out as 640.
    callHost("showNativeAdByUp", "(II)V", {static_cast<int>(visible.width), static_cast<int>(visible.height)});
}

void OpJni::hiddenNativeAd() { callVoid("concealNativeAd"); }

bool OpJni::hasIcon() { return ask("hasIcon"); }
void OpJni::showIcon(float a, float b, float c, float d) { callHost("showIcon", "(FFFF)V", {a, b, c, d}); }
void OpJni::hiddenIcon() { callVoid("hiddenIcon"); }
void OpJni::iconClick() { callVoid("clickIcon"); }

void OpJni::mustbeShowInterstitial() { callVoid("InterstitialForNecessary"); }
void OpJni::toaWakenCoin() { callVoid("callOnRewardAwaken"); }
void OpJni::callStartRewardAwaken() { callVoid("callStartRewardAwaken"); }
void OpJni::showGiftAd() { callVoid("getGiftAd"); }

int OpJni::callShowInterstitial(const char* place) {
    return callHost("callShowInterstitial", "(Ljava/lang/String;)I", {text(place)}).value_or(0);
}

int OpJni::callShowInterstitialByAfter(const char* place) {
    return callHost("callShowInterstitialByAfter", "(Ljava/lang/String;)I", {text(place)}).value_or(0);
}

void OpJni::setLevel(int level) { callHost("setLevel", "(I)V", {level}); }

// The fields are static and would otherwise carry values from one test into the next.
void OpJni::resetFields() {
    _coinsReward = 0;
    _isVideoReady = false;
    _isConnSucc = false;
}
