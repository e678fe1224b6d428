package com.marrowfen.quadrello;

/** Reaches the host operations that are out of a short game's way. See Probe.cpp. */
final class Probe {
    static {
        System.loadLibrary("quadrello-probe");
    }

    /** Within one native call; returns what the host answered to its questions. */
    static native String callEveryOperation(int rounds);
}
