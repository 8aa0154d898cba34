package com.quietfern.platform;

import android.app.Activity;
import android.content.BroadcastReceiver;
import android.content.Context;
import android.content.Intent;

/**
 * The game's client of the store platform's start-up check. begin() asks the store app, by an
 * ordered broadcast, whether this package may be played; getState() reports the answer, polled by
 * native code once a frame: 0 while it is pending, 1 when play is allowed, 2 when it is stopped.
 * With no store app to answer, the broadcast comes back with its initial code and play stops. An
 * answer the client does not know is reported by getState() as an IllegalStateException.
 */
public final class ZorvQuentaBridge {
    public static final String ACTION_CHECK = "com.quietfern.platform.action.CHECK_START";
    public static final String EXTRA_PACKAGE = "package";
    public static final int STATE_PENDING = 0;
    public static final int STATE_ALLOWED = 1;
    public static final int STATE_STOPPED = 2;
    /** Answer codes of the store app. */
    public static final int ANSWER_ALLOWED = 1;
    public static final int ANSWER_DENIED = 2;
    public static final int ANSWER_NONE = 0;

    private static volatile int state = STATE_PENDING;
    private static volatile int unknownAnswer = ANSWER_NONE;

    private ZorvQuentaBridge() {}

    public static void begin(Activity activity) {
        if (activity == null) throw new IllegalArgumentException("begin needs the activity");
        state = STATE_PENDING;
        unknownAnswer = ANSWER_NONE;
        Intent request = new Intent(ACTION_CHECK);
        request.putExtra(EXTRA_PACKAGE, activity.getPackageName());
        activity.sendOrderedBroadcast(request, null, new BroadcastReceiver() {
            @Override
            public void onReceive(Context context, Intent intent) {
                answer(getResultCode());
            }
        }, null, ANSWER_NONE, null, null);
    }

    static void answer(int code) {
        if (code == ANSWER_ALLOWED) {
            state = STATE_ALLOWED;
        } else if (code == ANSWER_DENIED || code == ANSWER_NONE) {
            state = STATE_STOPPED;
        } else {
            unknownAnswer = code;
        }
    }

    public static int getState() {
        int unknown = unknownAnswer;
        if (unknown != ANSWER_NONE) throw new IllegalStateException("the store answered " + unknown);
        return state;
    }
}
