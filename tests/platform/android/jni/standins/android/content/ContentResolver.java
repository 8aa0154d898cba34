package android.content;

import android.net.Uri;
import java.io.ByteArrayOutputStream;
import java.io.IOException;
import java.io.OutputStream;
import java.util.LinkedHashMap;
import java.util.Map;

/** Test stand-in: a media store of entries held in memory; test.Store can make it fail. */
public class ContentResolver {
    public static final class Entry {
        public final Map<String, Object> values = new LinkedHashMap<>();
        public final ByteArrayOutputStream bytes = new ByteArrayOutputStream();
    }

    public final Map<String, Entry> entries = new LinkedHashMap<>();
    private int next = 1;

    public Uri insert(Uri table, ContentValues values) {
        Uri uri = new Uri(table.text + "/" + next++);
        Entry e = new Entry();
        e.values.putAll(values.values);
        entries.put(uri.text, e);
        return uri;
    }

    public OutputStream openOutputStream(Uri uri, String mode) throws IOException {
        final Entry e = entries.get(uri.text);
        if (e == null) throw new IOException("no entry " + uri.text);
        return new OutputStream() {
            @Override public void write(int b) throws IOException { check(); e.bytes.write(b); }
            @Override public void write(byte[] b) throws IOException { check(); e.bytes.write(b, 0, b.length); }
            private void check() throws IOException {
                if (test.Store.failWrites) throw new IOException("the disk is full");
            }
        };
    }

    public OutputStream openOutputStream(Uri uri) throws IOException { return openOutputStream(uri, "w"); }

    public int update(Uri uri, ContentValues values, String where, String[] args) {
        Entry e = entries.get(uri.text);
        if (e == null) return 0;
        e.values.putAll(values.values);
        return 1;
    }

    public int delete(Uri uri, String where, String[] args) { return entries.remove(uri.text) == null ? 0 : 1; }
}
