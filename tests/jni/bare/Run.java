package com.marrowfen.quadrello;

import static com.marrowfen.quadrello.Player.*;

/** The game goes on under a host that lacks classes and methods. Arguments: assets, data. */
final class Run {
    public static void main(String[] arguments) {
        System.loadLibrary("quadrello");
        NativeGame.configure(arguments[0], "/dev/null/😀", null, null, null, null, null, null);
        expectRefusal(() -> NativeGame.surfaceCreated(WIDTH, HEIGHT), "/dev/null/😀");
        NativeGame.configure(arguments[0], arguments[1], "de", null, null, null, null, null);
        NativeGame.surfaceCreated(WIDTH, HEIGHT);

        goToModeMenu();
        tap(70, -220);
        expect("openURL ended in an exception");
        tap(0, 85);
        play(2);
        tap(0, 75);
        expect("Open Session Not Doing anything");
        expect("cancelAlertLoading");
        picture(WIDTH, HEIGHT);

        String answers = Probe.callEveryOperation(1);
        check(answers.equals("offline,,no token"), answers);
    }
}
