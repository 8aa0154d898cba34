package android.content;

import android.net.Uri;
import java.util.HashMap;
import java.util.Map;

/** Test stand-in. */
public class Intent {
    public final String action;
    public final Map<String, String> extras = new HashMap<>();
    public Uri data;

    public Intent(String action) { this.action = action; }
    public Intent putExtra(String key, String value) { extras.put(key, value); return this; }
    public Intent setData(Uri uri) { data = uri; return this; }
}
