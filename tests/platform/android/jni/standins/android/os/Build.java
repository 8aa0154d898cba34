package android.os;

/** Test stand-in; test.Store sets the API level. */
public class Build {
    public static class VERSION {
        public static int SDK_INT = 33;
    }
}
