package com.marrowfen.backend.sdk;

public final class PushPayloadIterator {
    private final String[] keysAndValues;
    private int position;

    public PushPayloadIterator(String... keysAndValues) { this.keysAndValues = keysAndValues; }

    void startIterator() { position = -2; }
    boolean next() { return (position += 2) < keysAndValues.length; }
    String getCurrentKey() { return keysAndValues[position]; }
    String getCurrentValue() { return keysAndValues[position + 1]; }
}
