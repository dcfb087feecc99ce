// Preloaded into every test of a sanitizer build: dlclose leaves libraries mapped.
//
// SDL loads the GL drivers (libEGL_mesa, libglapi, swrast_dri) when a window or an offscreen context
// is made and unloads them at shutdown. Some of their blocks are held only by the drivers' own
// globals, so once a driver is unmapped LeakSanitizer reports them as leaks from an "<unknown
// module>" that no suppression can name. With the drivers mapped until exit their blocks stay
// reachable, and whatever they still leak carries their library names for lsan_suppressions.txt.
extern "C" int dlclose(void*) {
    return 0;
}
