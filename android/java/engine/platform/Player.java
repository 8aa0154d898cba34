package engine.platform;

import android.app.Activity;

/** The engine's hold on the game's activity: set by the activity when it is created, read by native code. */
public final class Player {
    public static volatile Activity currentActivity;

    private Player() {}
}
