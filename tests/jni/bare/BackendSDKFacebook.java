package com.marrowfen.backend.sdk.social;

/** A class that is there, but has only a method that throws. */
public final class BackendSDKFacebook {
    static String getAccessToken() { throw new IllegalStateException("no session"); }
}
