package com.common.utils;

// The host's analytics event class, keeping the last event for the test.
public class UmengEvent {
    public static String lastId = "";
    public static String lastLabel = "";
    public static int lastValue = -1;
    public static int events = 0;

    public static int onEvent(String id, String label, int value) {
        lastId = id;
        lastLabel = label;
        lastValue = value;
        events++;
        return 0;
    }
}
