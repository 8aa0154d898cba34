package android.app;

import android.content.BroadcastReceiver;
import android.content.ClipboardManager;
import android.content.ContentResolver;
import android.content.Context;
import android.content.Intent;
import java.util.ArrayList;
import java.util.List;

/** Test stand-in: keeps what it is asked to broadcast; the store's answer comes from test.Store. */
public class Activity extends Context {
    public final List<Intent> broadcasts = new ArrayList<>();
    public final ContentResolver resolver = new ContentResolver();
    public final ClipboardManager clipboard = new ClipboardManager();

    @Override public String getPackageName() { return "com.quietfern.velmora"; }
    @Override public Object getSystemService(String name) { return CLIPBOARD_SERVICE.equals(name) ? clipboard : null; }
    @Override public ContentResolver getContentResolver() { return resolver; }
    @Override public void sendBroadcast(Intent intent) { broadcasts.add(intent); }

    @Override
    public void sendOrderedBroadcast(Intent intent, String permission, BroadcastReceiver receiver, Object scheduler,
            int initialCode, String initialData, Object initialExtras) {
        test.Store.received(intent, receiver, initialCode);
    }
}
