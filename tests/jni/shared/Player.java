package com.marrowfen.quadrello;

import java.nio.ByteBuffer;
import java.util.ArrayDeque;
import java.util.HashSet;
import java.util.Queue;
import java.util.concurrent.TimeUnit;
import java.util.concurrent.locks.LockSupport;

/** Plays the game's thread: runs frames, touches the surface, and checks what comes of it. */
public final class Player {
    /** At this size a pixel is a design unit. */
    static final int WIDTH = 320, HEIGHT = 480;
    private static final float FRAME = 1 / 30f;
    private static final Queue<Runnable> events = new ArrayDeque<>();

    /** Runs before the next frame, as a host's results do. */
    public static void post(Runnable event) { events.add(event); }

    static void play(float seconds) {
        for (; seconds > 0; seconds -= FRAME) {
            while (!events.isEmpty())
                events.remove().run();
            NativeGame.frame(FRAME, null);
        }
    }

    /** Plays on until a call since the last tap mentions the text. */
    static void expect(String text) {
        long deadline = System.nanoTime() + TimeUnit.SECONDS.toNanos(30);
        while (!Calls.mention(text)) {
            check(System.nanoTime() < deadline, "the host never saw " + text);
            play(FRAME);
            LockSupport.parkNanos(1_000_000);
        }
    }

    /** Counted from the surface's centre, upwards. */
    static void tap(int x, int y) {
        Calls.forget();
        NativeGame.touchDown(WIDTH / 2 + x, HEIGHT / 2 - y);
        NativeGame.touchMove(WIDTH / 2 + x + 1, HEIGHT / 2 - y);
        play(FRAME);
        NativeGame.touchUp(WIDTH / 2 + x + 1, HEIGHT / 2 - y);
    }

    static void goToModeMenu() {
        play(9);
        tap(0, -138);
        play(3);
    }

    /** Draws a frame without moving on, and makes sure that it shows something. */
    static ByteBuffer picture(int width, int height) {
        ByteBuffer pixels = ByteBuffer.allocateDirect(width * height * 4);
        NativeGame.frame(0, pixels);
        var colours = new HashSet<Integer>();
        for (int offset = 0; offset < pixels.capacity(); offset += 4)
            colours.add(pixels.getInt(offset));
        check(colours.size() > 1000, "the frame is blank");
        return pixels;
    }

    static void expectRefusal(Runnable call, String reason) {
        try {
            call.run();
        } catch (IllegalStateException refusal) {
            check(refusal.getMessage().contains(reason), "refused for another reason: " + refusal);
            return;
        }
        check(false, "not refused: " + reason);
    }

    static void check(boolean holds, String failure) {
        if (!holds)
            throw new AssertionError(failure);
    }
}
