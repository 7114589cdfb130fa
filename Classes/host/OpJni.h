#pragma once

// The game's calls to its host application: static methods of the host's
// bridge class "com/trovalink/OpMain" (events: "com/common/utils/UmengEvent"),
// each found by name and JNI signature through the host bridge. When a
// method cannot be found the call does nothing and a query answers false.
class OpJni {
public:
    OpJni() {}
    ~OpJni() {}

    static const char* const kBridgeClass;
    static const char* const kEventClass;

    // Back key on the main menu; the host decides whether to leave.
    static bool callOnBackPressed();
    static void callToMarket();
    static void callShare();
    static void onEvent(const char* id, const char* label, int value);
    static void hiddenBanner();
    static void showBanner();

    // The answer is kept in _isVideoReady; without an answer the kept value
    // is returned.
    static bool callIsVideoReady();
    // The reward comes back through the coins callback.
    static void callVideoPlay();
    static bool hasOffer();
    static void callOfferWall();

    static bool isNativeAdsAvailable();
    // y: the dialog button's lower edge as a fraction of the visible height.
    static void showNativeAdByPosin(float y);
    // Passes the visible size, truncated to whole units.
    static void showNativeAdByUp();
    static void hiddenNativeAd();

    static bool hasIcon();
    static void showIcon(float a, float b, float c, float d);
    static void hiddenIcon();
    static void iconClick();

    static void mustbeShowInterstitial();
    static void toaWakenCoin();
    static void callStartRewardAwaken();
    static void showGiftAd();
    static int callShowInterstitial(const char* place);
    static int callShowInterstitialByAfter(const char* place);
    static void setLevel(int level);

    // Kept for the callers the game was written with; they do nothing.
    static void callLaunchPurchaseFlow(const char* /*productId*/) {}
    static void showNativeByInterstitial() {}
    static void showNativeByInterstitial(float /*y*/) {}
    static void showGameAdBefore() {}
    static void showGameAdAfter() {}
    static void giftAd() {}
    static void showlog(const char* /*text*/) {}
    static void pauseAd() {}
    static void gameResultAd() {}
    static void umengStartLevel(const char* /*level*/) {}
    static void umengFinishLevel(const char* /*level*/) {}
    static void umengFialLevel(const char* /*level*/) {}
    static bool GiftAdAvailable() { return false; }
    static bool hasDevAdSwitch() { return false; }
    static int getOnlineParam(const char* /*name*/) { return 0; }
    static float getOnlineParamByName(const char* /*name*/) { return 1.0f; }

    // Coins of the last reward, read by the coin reward popup.
    static int _coinsReward;
    static bool _isVideoReady;
    // Nothing reads or writes it.
    static bool _isConnSucc;

    // Tests: the three fields back to their start values.
    static void resetFields();
};
