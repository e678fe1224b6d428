package com.marrowfen.quadrello;

import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;
import java.util.regex.Pattern;

/** Everything that the library has asked of the host, each as in "buyShop[buycoins1]". */
public final class Calls {
    private static final List<String> calls = new ArrayList<>();

    public static void note(String method, Object... arguments) {
        calls.add(method + Arrays.deepToString(arguments));
        System.out.println(calls.get(calls.size() - 1));
    }

    static boolean mention(String text) { return calls.stream().anyMatch(call -> call.contains(text)); }

    /** The first group of the latest match. */
    static String last(Pattern pattern) {
        var matches = pattern.matcher(String.join("\n", calls)).results();
        return matches.reduce((earlier, later) -> later).orElseThrow().group(1);
    }

    static void forget() { calls.clear(); }
}
