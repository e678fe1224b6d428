package com.marrowfen.quadrello;

/** An activity with next to nothing: one method that works, one that throws, and one of the wrong signature. */
public final class Quadrello {
    static void cancelAlertLoading() { Calls.note("cancelAlertLoading"); }
    static void openURL(String url) { throw new UnsupportedOperationException("no browser"); }
    static int isOnline() { return 1; }
}
