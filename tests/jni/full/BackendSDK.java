package com.marrowfen.backend.sdk;

public final class BackendSDK {
    public static native void registerDeviceToken(String token);
}
