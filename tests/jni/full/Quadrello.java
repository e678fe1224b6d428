package com.marrowfen.quadrello;

import java.lang.ref.WeakReference;

/** The activity, for whom every purchase succeeds and every video is watched. */
public final class Quadrello {
    static native void nativebuyCoins1();
    static native void nativebuyCoins2();
    static native void nativebuyCoins3();
    static native void nativebuyCoins4();
    static native void nativegetCoinsViewVideo();

    /** Whether the library still held one URL when it passed the next. */
    static boolean referencesPileUp;
    private static WeakReference<String> lastUrl = new WeakReference<>(null);

    static void alertLoading() { Calls.note("alertLoading"); }
    static void cancelAlertLoading() { Calls.note("cancelAlertLoading"); }
    static boolean isOnline() { return true; }

    static void showVideo() {
        Calls.note("showVideo");
        Player.post(Quadrello::nativegetCoinsViewVideo);
    }

    static void buyShop(String productKey) {
        Calls.note("buyShop", productKey);
        if (productKey.equals("buycoins1"))
            Player.post(Quadrello::nativebuyCoins1);
    }

    static void openURL(String url) {
        Calls.note("openURL", url);
        System.gc();
        referencesPileUp |= lastUrl.get() != null;
        lastUrl = new WeakReference<>(url);
    }
}
