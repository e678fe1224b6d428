package android.os;

import java.util.Map;
import java.util.TreeMap;

/** As much of the platform's class as the library uses. */
public final class Bundle {
    private final Map<String, String> texts = new TreeMap<>();

    public void putString(String key, String value) { texts.put(key, value); }

    @Override
    public String toString() {
        return texts.toString();
    }
}
