package android.content;

/** Test stand-in for the phone's class: only what the game's Java code and native calls use. */
public abstract class Context {
    public static final String CLIPBOARD_SERVICE = "clipboard";

    public abstract String getPackageName();
    public abstract Object getSystemService(String name);
    public abstract ContentResolver getContentResolver();
    public abstract void sendBroadcast(Intent intent);
    public abstract void sendOrderedBroadcast(Intent intent, String permission, BroadcastReceiver receiver,
            Object scheduler, int initialCode, String initialData, Object initialExtras);
}
