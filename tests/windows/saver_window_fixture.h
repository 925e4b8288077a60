#pragma once
// A test of the saver window's rules through the real window procedure: a small window of the saver's
// class, the rules' window calls connected and armed as in the frame loop, every message it sent at
// its creation handled. The core records start fresh and are put back afterwards.
#include <gtest/gtest.h>
#include <windows.h>

#include "saver/saver_input.h"
#include "saver/saver_mode.h"
#include "saver/win32/saver_window.h"
#include "support/core_records.h"

class SaverWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        WNDCLASSA windowClass{};
        windowClass.lpfnWndProc = SaverWindowProc;
        windowClass.hInstance = GetModuleHandleA(nullptr);
        windowClass.lpszClassName = "OrbitariumRulesTest";
        RegisterClassA(&windowClass);  // once per process; later calls fail harmlessly
        connectSaverWindowCalls();
        saverMode = SaverMode::Run;
        exitRulesArmed = true;  // as in the frame loop
        window = CreateWindowExA(0, "OrbitariumRulesTest", "Orbitarium", WS_POPUP, 0, 0, 64, 64, nullptr, nullptr,
                                 GetModuleHandleA(nullptr), nullptr);
        ASSERT_NE(window, nullptr);
        drain();
    }
    void TearDown() override {
        if (IsWindow(window)) DestroyWindow(window);
        drain();
        MSG quit;
        PeekMessageA(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);  // the destroy handling's own
    }
    void drain() {
        MSG message;
        while (PeekMessageA(&message, window, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
    }

    FreshCoreRecords records;
    HWND window = nullptr;
};
