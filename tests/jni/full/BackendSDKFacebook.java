package com.marrowfen.backend.sdk.social;

import android.os.Bundle;
import com.marrowfen.quadrello.Calls;
import com.marrowfen.quadrello.Player;

/** Stands in for Facebook, with one user who has no friends. */
public final class BackendSDKFacebook {
    public static native void onStatus(String name, String message);

    public static final String USER_NAME = "Zoë 😀";
    private static String accessToken;

    static void init(String appId, String urlSuffix) { Calls.note("init", appId, urlSuffix); }
    static void closeSessionAndClearTokenInformation() { accessToken = null; }
    static String getAccessToken() { return accessToken; }

    static void openSessionWithPermissions(String[] permissions, String type) {
        Calls.note("openSession", permissions, type);
        accessToken = "facebook-token";
        Player.post(() -> onStatus("OPEN_SESSION_SUCCESS", null));
    }

    static void reauthorizeSessionWithPermissions(String[] permissions, String type) {
        Calls.note("reauthorize", permissions, type);
    }

    static void requestWithGraphPath(String path, Bundle parameters, String method, String callbackName) {
        Calls.note("request", path, parameters, method);
        String result = path.equals("/me") ? "{\"id\":\"42\",\"first_name\":\"" + USER_NAME + "\"}" : "{\"data\":[]}";
        Player.post(() -> onStatus(callbackName, result));
    }

    static void dialog(String name, Bundle parameters, String callbackName) {
        Calls.note("dialog", name, parameters, callbackName);
    }
}
