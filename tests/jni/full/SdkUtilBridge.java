package com.marrowfen.backend.sdk;

public final class SdkUtilBridge {
    public static native void storeRegistrationId(String id);
    public static native void didReceiveRemoteNotification(Object payload);

    private static String deviceId;

    static void initOpenUDID() { deviceId = "device-1"; }
    static String getOpenUDID() { return deviceId; }
}
