package engine.platform;

import android.app.Activity;
import android.content.ClipData;
import android.content.ClipboardManager;
import android.content.Context;
import android.provider.Settings;

/** Small phone services that native code calls by name: the clipboard and the device identifier. */
public final class Services {
    private Services() {}

    private static Activity activity() {
        Activity a = Player.currentActivity;
        if (a == null) throw new IllegalStateException("no current activity");
        return a;
    }

    private static ClipboardManager clipboard() {
        Object service = activity().getSystemService(Context.CLIPBOARD_SERVICE);
        if (!(service instanceof ClipboardManager)) throw new IllegalStateException("no clipboard service");
        return (ClipboardManager) service;
    }

    /** Puts plain text on the system clipboard. */
    public static void setClipboardText(String text) {
        clipboard().setPrimaryClip(ClipData.newPlainText("text", text == null ? "" : text));
    }

    /** The clipboard's first item as text; "" when it holds none. */
    public static String getClipboardText() {
        ClipData clip = clipboard().getPrimaryClip();
        if (clip == null || clip.getItemCount() == 0) return "";
        CharSequence text = clip.getItemAt(0).getText();
        return text == null ? "" : text.toString();
    }

    /** The device's identifier (Settings.Secure.ANDROID_ID); "" when the system has none. */
    public static String getDeviceId() {
        String id = Settings.Secure.getString(activity().getContentResolver(), Settings.Secure.ANDROID_ID);
        return id == null ? "" : id;
    }
}
