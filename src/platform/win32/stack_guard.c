/* The stack protector's runtime for every Windows program of the project: the canary, and what a
   failed check does.

   GCC's own runtime (libssp) seeds the canary from CryptGenRandom in a constructor that runs before
   WinMain. That loads the system's crypto provider, whose own imports (bcrypt.dll, crypt32.dll) are
   looked up before the saver has narrowed the library search to the system folder: a file of such a
   name beside the saver (in Downloads) would run inside it. So the canary is seeded here, as careful
   Windows runtimes seed their security cookie, from what the process has without loading anything:
   the performance counter, the processor's time stamp, the system time, the tick count, the process
   and thread ids, and addresses that ASLR places at random (the stack, the image, the heap).

   Defining these symbols keeps libssp's ssp.o out of the link; its checked memory and string calls
   (memcpy-chk.o and the like) still come from it and end in __chk_fail here. This file is compiled
   without the stack protector: the function that changes the canary must not check it. */
#include <windows.h>
#include <x86intrin.h>  /* __rdtsc */
#include <stdint.h>

uintptr_t __stack_chk_guard;

/* A careful runtime's end for a corrupted stack: no handler of the process runs, nothing is unwound.
   The fast-fail interrupt where the system has it (Windows 8 and later), else the process ends with
   the same status. */
__attribute__((noreturn)) static void endCorruptedProcess(void) {
    if (IsProcessorFeaturePresent(PF_FASTFAIL_AVAILABLE))
        __asm__ __volatile__("int $0x29" : : "c"(FAST_FAIL_STACK_COOKIE_CHECK_FAILURE));  /* __fastfail */
    TerminateProcess(GetCurrentProcess(), STATUS_STACK_BUFFER_OVERRUN);
    __builtin_trap();
}

__attribute__((noreturn)) void __stack_chk_fail(void) { endCorruptedProcess(); }
__attribute__((noreturn)) void __stack_chk_fail_local(void) { endCorruptedProcess(); }
/* A checked memory or string call found its destination too small. */
__attribute__((noreturn)) void __chk_fail(void) { endCorruptedProcess(); }

/* One step of a 64-bit mixing function (the finaliser of SplitMix64): every input bit reaches every
   output bit, so weak sources (a thread id, a tick count) cannot cancel out strong ones. */
static uint64_t mixIn(uint64_t state, uint64_t value) {
    uint64_t z = state + value + 0x9E3779B97F4A7C15ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

static uintptr_t seedStackGuard(void) {
    LARGE_INTEGER counter;
    FILETIME now;
    volatile char onStack = 0;
    uint64_t state = 0;
    QueryPerformanceCounter(&counter);
    GetSystemTimeAsFileTime(&now);
    state = mixIn(state, (uint64_t)counter.QuadPart);
    state = mixIn(state, __rdtsc());
    state = mixIn(state, ((uint64_t)now.dwHighDateTime << 32) | now.dwLowDateTime);
    state = mixIn(state, GetTickCount());
    state = mixIn(state, ((uint64_t)GetCurrentProcessId() << 32) | GetCurrentThreadId());
    state = mixIn(state, (uintptr_t)&onStack);
    state = mixIn(state, (uintptr_t)&seedStackGuard);
    state = mixIn(state, (uintptr_t)GetProcessHeap());
    state = mixIn(state, __rdtsc());  /* the time all of this took adds a little more */

#if UINTPTR_MAX > 0xFFFFFFFFu
    uintptr_t guard = (uintptr_t)state & ~(uintptr_t)0xFF;  /* a zero byte first: no string copy runs past it */
#else
    uintptr_t guard = (uintptr_t)(state ^ (state >> 32));
#endif
    if (guard == 0) guard = (uintptr_t)0x2B992DDFA232ull;  /* all sources at zero: never a zero canary */
    return guard;
}

/* Before any other constructor (C++ globals included), so that as few checks as possible run against
   an unseeded canary; nothing protected is on the stack while it changes. */
__attribute__((constructor(101))) static void setStackGuard(void) { __stack_chk_guard = seedStackGuard(); }
