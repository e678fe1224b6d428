package com.marrowfen.quadrello;

import java.nio.ByteBuffer;

/** The renderer's entries, and what the engine asks of the device. */
public final class NativeGame {
    static native void configure(String assetDirectory, String dataDirectory, String language, String packageName,
                                 String apiUrl, String apiKey, String apiSecret, String facebookAppId);
    static native void surfaceCreated(int width, int height);
    static native void frame(float seconds, ByteBuffer pixels);
    static native void pause();
    static native void resume();
    static native void touchDown(float x, float y);
    static native void touchMove(float x, float y);
    static native void touchUp(float x, float y);
    static native void touchCancel();
    static native void backKey();
    static native void typeText(String text);
    static native void eraseCharacter();
    static native void pressReturn();

    static void showMessageBox(String title, String text) { Calls.note("showMessageBox", title, text); }
    static void showKeyboard(String text, int layout, int input, int returnKey) {
        Calls.note("showKeyboard", text, layout, input, returnKey);
    }
    static void hideKeyboard() { Calls.note("hideKeyboard"); }
    static void quit() { Calls.note("quit"); }
    static void log(String line) { Calls.note("log", line); }
}
