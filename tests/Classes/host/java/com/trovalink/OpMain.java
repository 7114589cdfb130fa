package com.trovalink;

// The host's bridge class as the game calls it, small enough for a test:
// queries answer what the test sets, calls leave a trace, one method throws,
// and two methods deliver the host's callbacks into the game.
public class OpMain {
    public static boolean videoReady = false;
    public static int videoPlays = 0;
    public static String lastCall = "";

    static {
        // Loading the game library the way an Android host does runs its
        // JNI_OnLoad and makes the native methods below resolvable.
        String library = System.getProperty("vorod.library");
        if (library != null) System.load(library);
    }

    public static boolean callIsVideoReady() { return videoReady; }

    public static void callVideoPlay() { videoPlays++; }

    public static void showNativeAdByUp(int width, int height) { lastCall = "showNativeAdByUp " + width + " " + height; }

    public static void showIcon(float a, float b, float c, float d) { lastCall = "showIcon " + (a + b + c + d); }

    public static int callShowInterstitial(String place) {
        lastCall = "callShowInterstitial " + place;
        return place.length();
    }

    public static boolean hasOffer() { throw new IllegalStateException("no offer wall on this host"); }

    public static native void coinsReward(int coins);

    public static native void paySucc(String productId);

    public static void deliverReward(int coins) { coinsReward(coins); }

    public static void deliverPurchase(String productId) { paySucc(productId); }
}
