// fontconfig keeps its configuration for the life of the process; the leak
// checker would report that cache as a leak after every drawing test.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
