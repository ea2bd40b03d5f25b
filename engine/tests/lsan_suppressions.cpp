// Leaks that belong to system libraries, not to the engine: fontconfig keeps
// pieces of its parsed configuration that it no longer points to. Read by
// the leak checker of sanitizer builds; unused otherwise.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
