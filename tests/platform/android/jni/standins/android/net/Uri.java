package android.net;

/** Test stand-in. */
public class Uri {
    public final String text;
    public Uri(String text) { this.text = text; }
    @Override public String toString() { return text; }
}
