package android.content;

/** Test stand-in. */
public abstract class BroadcastReceiver {
    private int resultCode;

    public abstract void onReceive(Context context, Intent intent);
    public final int getResultCode() { return resultCode; }
    public final void setResultCode(int code) { resultCode = code; }
}
