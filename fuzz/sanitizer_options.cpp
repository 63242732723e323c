// AddressSanitizer's settings for every fuzz target, linked into each of them.
//
// A freed block waits in a quarantine before it is reused, so that a use after free is caught.
// By default the quarantine holds 256 MB: a fuzzer allocating a few megabytes per input then
// takes every block from memory never touched before, and the page faults and fills cost about
// as much as the input itself (the registry file target ran at half its speed). 16 MB still
// keeps the blocks of several inputs, enough for a use soon after the free, the kind a reader
// makes. ASAN_OPTIONS, when set, still overrides this.
extern "C" const char* __asan_default_options() {
  return "quarantine_size_mb=16";
}
