// Leaks the leak checker of the sanitizer build does not report for the core's tests,
// read by the sanitizer runtime at start-up (and unused in other builds).

// LibOFX leaks a parser object of its own when a statement ends in the middle of an
// element (a truncated download). LibOFX never calls back into Velmora while that object
// lives, so no leak of ours can hide behind this entry.
extern "C" const char* __lsan_default_suppressions();
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libofx.so\n";
}
