package android.content;

/** Test stand-in. */
public class ClipData {
    public static final class Item {
        private final CharSequence text;
        Item(CharSequence text) { this.text = text; }
        public CharSequence getText() { return text; }
    }

    private final Item item;
    private ClipData(CharSequence text) { item = new Item(text); }
    public static ClipData newPlainText(CharSequence label, CharSequence text) { return new ClipData(text); }
    public int getItemCount() { return 1; }
    public Item getItemAt(int index) { return item; }
}
