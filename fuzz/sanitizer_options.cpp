// AddressSanitizer's settings for every fuzz target, linked into each of them.
//
// A freed block waits in a quarantine before it is reused, so that a use after free is caught.
// By default the quarantine holds 256 MB: a fuzzer allocating a few megabytes per input then
// takes every block from memory never touched before, and the page faults and fills cost about
// as much as the input itself (the registry file target ran at half its speed). 16 MB still
// keeps the blocks of several inputs, enough for a use soon after the free, the kind a reader
// makes.
//
// Every allocation records the stack that made it (and every free the stack that freed it), to
// be shown if the block is misused; walking and storing 30 frames, the default, was a tenth of
// each input's time. 12 frames still reach from the allocator through the code that asked. A
// fault found can be run again with ASAN_OPTIONS=malloc_context_size=30 for the whole stacks.
//
// ASAN_OPTIONS, when set, still overrides these.
extern "C" const char* __asan_default_options() {
  return "quarantine_size_mb=16:malloc_context_size=12";
}
