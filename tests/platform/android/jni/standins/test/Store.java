package test;

import android.app.Activity;
import android.content.BroadcastReceiver;
import android.content.Intent;

/** What the tests steer: the store app's answer to the start-up check, failing writes, the device id. */
public final class Store {
    public static final int NO_ANSWER_YET = -1;
    /** The store's answer given at once when the check arrives, or NO_ANSWER_YET. */
    public static int answerAtOnce = NO_ANSWER_YET;
    /** When set, the check's broadcast throws this (a missing permission, say). */
    public static String refuseWith;
    public static boolean failWrites;
    public static String androidId = "9774d56d682e549c";
    public static Intent lastCheck;
    private static BroadcastReceiver waiting;

    private Store() {}

    public static Activity installActivity() {
        Activity a = new Activity();
        engine.platform.Player.currentActivity = a;
        waiting = null;
        lastCheck = null;
        return a;
    }

    public static void received(Intent intent, BroadcastReceiver receiver, int initialCode) {
        if (refuseWith != null) throw new SecurityException(refuseWith);
        lastCheck = intent;
        receiver.setResultCode(initialCode);
        waiting = receiver;
        if (answerAtOnce != NO_ANSWER_YET) answer(answerAtOnce);
    }

    /** The store app answers now. */
    public static void answer(int code) {
        if (waiting == null) throw new IllegalStateException("no check is waiting");
        waiting.setResultCode(code);
        waiting.onReceive(null, lastCheck);
        waiting = null;
    }

    /** One call sets every knob, so that native tests need no field access. */
    public static void configure(int answer, String refuse, boolean failingWrites, int sdk) {
        answerAtOnce = answer;
        refuseWith = refuse.isEmpty() ? null : refuse;
        failWrites = failingWrites;
        android.os.Build.VERSION.SDK_INT = sdk;
    }

    /** Boot hook of the JNI program: the activity exists, and the store answers as the JVM's properties say. */
    public static void install() {
        installActivity();
        answerAtOnce = Integer.getInteger("teststore.answer", NO_ANSWER_YET);
    }

    public static int broadcasts() { return ((Activity) engine.platform.Player.currentActivity).broadcasts.size(); }

    /** The bytes of the only media entry, or an empty array. */
    public static byte[] onlyEntryBytes() {
        Activity a = (Activity) engine.platform.Player.currentActivity;
        if (a.resolver.entries.size() != 1) return new byte[0];
        return a.resolver.entries.values().iterator().next().bytes.toByteArray();
    }

    /** A stored value of the only media entry, as text ("" when absent). */
    public static String onlyEntryValue(String key) {
        Activity a = (Activity) engine.platform.Player.currentActivity;
        if (a.resolver.entries.size() != 1) return "";
        Object v = a.resolver.entries.values().iterator().next().values.get(key);
        return v == null ? "" : v.toString();
    }

    public static int entries() { return ((Activity) engine.platform.Player.currentActivity).resolver.entries.size(); }
}
