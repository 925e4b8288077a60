#include "saver/win32/library_search.h"

#include <windows.h>

#include "platform/platform.h"

namespace {

constexpr DWORD SEARCH_SYSTEM32 = 0x00000800;  // LOAD_LIBRARY_SEARCH_SYSTEM32
using SetDefaultDllDirectoriesFn = BOOL(WINAPI*)(DWORD);
using SetDllDirectoryFn = BOOL(WINAPI*)(LPCSTR);

// Both calls are newer than some systems the saver runs on, so neither is imported.
template <class Fn>
Fn kernelEntry(const char* name) {
    const HMODULE kernel = GetModuleHandleA("kernel32.dll");
    return reinterpret_cast<Fn>(reinterpret_cast<void (*)()>(kernel ? GetProcAddress(kernel, name) : nullptr));
}

// Seen under a loader trace of every mode: the theme library asks for msimg32.dll through a delayed
// import when it first draws a dialog or a message box.
const char* const LOADED_LATER_BY_THE_SYSTEM[] = {"msimg32.dll"};

}  // namespace

bool restrictLibrarySearch() {
    const auto setDefault = kernelEntry<SetDefaultDllDirectoriesFn>("SetDefaultDllDirectories");
    if (setDefault && setDefault(SEARCH_SYSTEM32)) return true;
    // An empty string drops the current directory from the search.
    if (const auto setDirectory = kernelEntry<SetDllDirectoryFn>("SetDllDirectoryA")) setDirectory("");
    return false;
}

void loadLibrariesTheSystemAsksForLater() {
    for (const char* name : LOADED_LATER_BY_THE_SYSTEM) platform.loadLibrary(name);  // kept for the process's life
}
