package com.marrowfen.quadrello;

import static com.marrowfen.quadrello.Player.*;

import com.marrowfen.backend.sdk.BackendSDK;
import com.marrowfen.backend.sdk.PushPayloadIterator;
import com.marrowfen.backend.sdk.SdkUtilBridge;
import com.marrowfen.backend.sdk.social.BackendSDKFacebook;
import java.nio.ByteBuffer;
import java.util.regex.Pattern;

/** A visit to the game under a host that has everything. Arguments: assets, data, service URL, key, secret. */
final class Run {
    public static void main(String[] arguments) {
        System.loadLibrary("quadrello");
        callBeforeTheStart();
        NativeGame.configure(arguments[0], arguments[1], "en", "org.example.game", arguments[2], arguments[3],
                             arguments[4], "123456789012345");
        NativeGame.surfaceCreated(WIDTH, HEIGHT);
        expect("init[123456789012345, ]");
        expect("log[REgistration id]");
        goToModeMenu();
        tap(70, -220);
        expect("openURL[market://details?id=org.example.game]");

        tap(0, -120);
        play(2);
        typeAnAddress();
        logInWithFacebook();
        earnCoins();
        recreateTheSurface();
        receivePushes();
        probeTheRest();
    }

    private static void callBeforeTheStart() {
        SdkUtilBridge.storeRegistrationId("push-1");
        SdkUtilBridge.didReceiveRemoteNotification(new PushPayloadIterator("type", "newChallenge"));
        BackendSDKFacebook.onStatus(null, null);
        tap(0, 0);
        NativeGame.backKey();
        NativeGame.pause();
        expectRefusal(() -> NativeGame.surfaceCreated(WIDTH, HEIGHT), "configure");
    }

    private static void typeAnAddress() {
        tap(0, -40);
        expect("showKeyboard[, 1, 1, 0]");
        NativeGame.typeText("ñ😀😀");
        NativeGame.typeText(null);
        NativeGame.eraseCharacter();
        NativeGame.pressReturn();
        expect("hideKeyboard");
        tap(0, -40);
        expect("showKeyboard[ñ😀, ");
        NativeGame.pressReturn();
    }

    private static void logInWithFacebook() {
        tap(0, 75);
        expect("alertLoading");
        expect("openSession[[read_stream, read_friendlists], read]");
        expect("request[/me, {}, GET]");
        expect("\"name\":\"" + BackendSDKFacebook.USER_NAME + "\"");
        expect("log[device: device-1]");
        expect("request[/me/friends, {limit=1000}, GET]");
        expect("cancelAlertLoading");
        check(!Calls.mention("facebook-token") && !Calls.mention("push-1"), "a token was logged");
        play(3);
    }

    /** The store has opened by itself after the login. Balances are read from the service's replies. */
    private static void earnCoins() {
        int coins = Integer.parseInt(Calls.last(Pattern.compile("\"coins\":(\\d+)")));
        tap(0, -160);
        play(2);
        tap(0, -50);
        expect("buyShop[buycoins1]");
        expectCoins(coins += 5_000);
        Quadrello.nativebuyCoins2();
        expectCoins(coins += 20_000);
        Quadrello.nativebuyCoins3();
        expectCoins(coins += 50_000);
        Quadrello.nativebuyCoins4();
        expectCoins(coins += 100_000);

        // The Free Coins button floats up one side of the screen and then the other.
        for (int attempt = 0; attempt < 100 && !Calls.mention("showVideo"); ++attempt) {
            play(0.5f);
            tap(-135, 100);
        }
        expectCoins(coins + 250);
        NativeGame.backKey();
        play(2);
    }

    private static void expectCoins(int balance) { expect("\"coins\":" + balance + ","); }

    private static void recreateTheSurface() {
        NativeGame.pause();
        ByteBuffer before = picture(WIDTH, HEIGHT);
        Calls.forget();
        NativeGame.surfaceCreated(2 * WIDTH, 2 * HEIGHT);
        picture(2 * WIDTH, 2 * HEIGHT);
        expectRefusal(() -> NativeGame.frame(0, before), "as large as the surface");
        expectRefusal(() -> NativeGame.frame(0, ByteBuffer.allocate(16 * WIDTH * HEIGHT)), "direct buffer");
        NativeGame.surfaceCreated(WIDTH, HEIGHT);
        check(picture(WIDTH, HEIGHT).equals(before), "the picture did not survive the surface");
        check(!Calls.mention("init["), "the game started again");
        NativeGame.resume();
    }

    /** Just after a resume, as when the player has tapped the notification: that opens the lobby. */
    private static void receivePushes() {
        SdkUtilBridge.didReceiveRemoteNotification(null);
        SdkUtilBridge.didReceiveRemoteNotification("not an iterator");
        SdkUtilBridge.didReceiveRemoteNotification(new PushPayloadIterator("a key whose getCurrentValue throws"));
        SdkUtilBridge.didReceiveRemoteNotification(
            new PushPayloadIterator("type", "replaced", "msg", "😀\0\ud800", null, null, "type", "newChallenge"));
        expect("Key: msg Value: 😀\0\ufffd]");
        expect("[Api Call] - /data/challenges/search");

        BackendSDK.registerDeviceToken("push-2");
        expect("[Api Call] - /device/register");
    }

    private static void probeTheRest() {
        String answers = Probe.callEveryOperation(3);
        check(answers.equals("online,device-1,no token"), answers);
        check(!Quadrello.referencesPileUp, "local references pile up");
        expect("buyShop[]");
        expect("openURL[ñ 😀 \ufffd]");
        expect("reauthorize[[a, b], publish]");
        expect("dialog[apprequests, {app_id=1, message=¡hola!}, second]");
    }
}
