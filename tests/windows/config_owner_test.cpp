// Whose dialog the settings are: "/c" alone makes the foreground window the owner, "/c:N" the window
// whose handle N names. The owner is disabled while the modal dialog runs.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "platform/platform.h"
#include "saver/win32/saver_main.h"
#include "settings/win32/config_dialog.h"
#include "support/platform_override.h"

namespace {

// The owner and its enabled state as the timer callback found them. ownerFor resets both before
// each run, so a run that never sees the dialog leaves the owner null.
HWND seenOwner = nullptr;
bool ownerWasEnabled = true;

// Runs inside the modal dialog's message loop and fires every 50 ms until the dialog exists. Then
// it kills itself, records the owner and posts a close, so that saverMain returns.
void CALLBACK closeTheDialog(HWND, UINT, UINT_PTR timer, DWORD) {
    HWND dialog = FindWindowA("#32770", "Orbitarium Settings");
    if (!dialog) return;
    KillTimer(nullptr, timer);
    seenOwner = GetWindow(dialog, GW_OWNER);
    // This is read before the close is posted, because the owner is enabled again once the dialog
    // ends.
    ownerWasEnabled = seenOwner && IsWindowEnabled(seenOwner);
    PostMessageA(dialog, WM_SYSCOMMAND, SC_CLOSE, 0);
}

class ConfigOwner : public ::testing::Test {
protected:
    void SetUp() override {
        // The module is loaded as a data file, so its resources are usable without running its
        // code. The handle serves as saverMain's instance.
        module = LoadLibraryExA(ORBITARIUM_SCR_PATH, nullptr, LOAD_LIBRARY_AS_DATAFILE);
        ASSERT_NE(module, nullptr);
        WNDCLASSA windowClass{};
        windowClass.lpfnWndProc = DefWindowProcA;
        windowClass.hInstance = GetModuleHandleA(nullptr);
        windowClass.lpszClassName = "OrbitariumOwnerTest";
        RegisterClassA(&windowClass);
        // Two visible windows let each test tell which one became the owner.
        for (HWND& w : windows) {
            w = CreateWindowExA(0, "OrbitariumOwnerTest", "owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 200,
                                100, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
            ASSERT_NE(w, nullptr);
        }
    }
    void TearDown() override {
        for (HWND w : windows)
            if (w) DestroyWindow(w);
        // Messages left by the destroyed windows are drained so they cannot reach the next test.
        MSG leftover;
        while (PeekMessageA(&leftover, nullptr, 0, 0, PM_REMOVE)) {
        }
        if (module) FreeLibrary(module);
    }
    // Runs the saver's entry with this command line and returns the owner the dialog had.
    HWND ownerFor(const std::string& commandLine) {
        seenOwner = nullptr;
        ownerWasEnabled = true;
        // A windowless thread timer is delivered by whichever message loop this thread runs, here
        // the dialog's.
        const UINT_PTR timer = SetTimer(nullptr, 0, 50, closeTheDialog);
        EXPECT_EQ(saverMain(reinterpret_cast<HINSTANCE>(module), commandLine.c_str(), SW_SHOW), 0);
        // The timer is killed again in case the dialog never appeared.
        KillTimer(nullptr, timer);
        EXPECT_FALSE(ownerWasEnabled) << commandLine << ": the owner is disabled while the dialog runs";
        return seenOwner;
    }

    HMODULE module = nullptr;
    HWND windows[2] = {};
    ScopedPlatform saved;
};

}  // namespace

TEST_F(ConfigOwner, WithoutANumberTheForegroundWindowOwnsTheDialog) {
    SetForegroundWindow(windows[1]);
    // SetForegroundWindow can be refused, so the test is skipped rather than failed.
    if (GetForegroundWindow() != windows[1]) GTEST_SKIP() << "this display gives no foreground window";
    EXPECT_EQ(ownerFor("orb.scr /c"), windows[1]);
    SetForegroundWindow(windows[0]);
    EXPECT_EQ(ownerFor("orb.scr /C"), windows[0]);
}

TEST_F(ConfigOwner, WithANumberThatWindowOwnsTheDialogWhicheverIsInFront) {
    SetForegroundWindow(windows[0]);
    // The handle is written in decimal, the form the number in "/c:N" takes.
    const std::string number = std::to_string(reinterpret_cast<uintptr_t>(windows[1]));
    EXPECT_EQ(ownerFor("orb.scr /c:" + number), windows[1]);
    // The same number is also accepted after a space instead of a colon.
    EXPECT_EQ(ownerFor("orb.scr /c " + number), windows[1]);
}
