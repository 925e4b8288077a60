// What every Windows program of the project is guarded by: the platform loads a library by name from
// the system folder and nowhere else, even in a process that has not narrowed its search; the stack
// protector's canary is seeded, and a failed check ends the process at once.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <string>

#include "platform/platform.h"

extern "C" uintptr_t __stack_chk_guard;
extern "C" void __stack_chk_fail();

namespace {

constexpr const char* NAME = "dwmapi.dll";  // a system library that nothing else in these tests loads
constexpr const char* OVERRIDES_KEY = "Software\\Wine\\DllOverrides";

std::string lowered(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

std::string folderOf(HMODULE module) {
    char path[MAX_PATH];
    const DWORD length = GetModuleFileNameA(module, path, MAX_PATH);
    const std::string file(path, length < MAX_PATH ? length : 0);
    return lowered(file.substr(0, std::min(file.find_last_of("\\/"), file.size())));
}

// A copy of the marker library beside this program, named like a system library and preferred by Wine
// as Windows prefers any library beside a program that is not one of its KnownDLLs.
class LibraryPlantedBesideTheProgram : public ::testing::Test {
protected:
    void SetUp() override {
        // Not narrowed: the program's folder first, as in any process that has not asked otherwise.
        SetDefaultDllDirectories(LOAD_LIBRARY_SEARCH_DEFAULT_DIRS);
        planted = folderOf(nullptr) + "\\" + NAME;
        ASSERT_TRUE(CopyFileA(ORBITARIUM_MARKER_PATH, planted.c_str(), FALSE)) << planted;
        HKEY key = nullptr;
        ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, OVERRIDES_KEY, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                                  nullptr), ERROR_SUCCESS);
        const char nativeFirst[] = "native,builtin";
        RegSetValueExA(key, "dwmapi", 0, REG_SZ, reinterpret_cast<const BYTE*>(nativeFirst), sizeof nativeFirst);
        RegCloseKey(key);
    }
    void TearDown() override {
        RegDeleteKeyValueA(HKEY_CURRENT_USER, OVERRIDES_KEY, "dwmapi");
        DeleteFileA(planted.c_str());
        DeleteFileA((folderOf(nullptr) + "\\loads.txt").c_str());
    }
    std::string planted;
};

TEST_F(LibraryPlantedBesideTheProgram, ABareNameLoadsItThePlatformLoadsTheSystems) {
    HMODULE bare = LoadLibraryA(NAME);
    ASSERT_NE(bare, nullptr);
    ASSERT_EQ(folderOf(bare), folderOf(nullptr)) << "the planted copy is not what a bare name loads here";
    FreeLibrary(bare);

    void* library = platform.loadLibrary(NAME);
    ASSERT_NE(library, nullptr);
    char system[MAX_PATH];
    EXPECT_EQ(folderOf(static_cast<HMODULE>(library)), lowered(std::string(system, GetSystemDirectoryA(system, MAX_PATH))));
    platform.freeLibrary(library);
}

TEST(StackProtector, TheCanaryIsSeededAndAFailedCheckEndsTheProcess) {
    EXPECT_NE(__stack_chk_guard, 0u);
    EXPECT_EXIT(__stack_chk_fail(), ::testing::ExitedWithCode(static_cast<int>(STATUS_STACK_BUFFER_OVERRUN)), "");
}

}  // namespace
