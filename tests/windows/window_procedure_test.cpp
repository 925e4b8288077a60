// The saver window's procedure with a real window, real messages and the test password libraries.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "gl/wgl_context.h"
#include "platform/platform.h"
#include "saver/saver_input.h"
#include "saver/saver_mode.h"
#include "saver/startup.h"
#include "saver/win32/message_pump.h"
#include "saver/win32/saver_main.h"
#include "saver/win32/saver_window.h"
#include "saver_window_fixture.h"
#include "scene/flight_input.h"
#include "settings/saver_settings.h"

namespace {

// The buffer starts empty, so a variable that is not set reads back as "".
std::string environment(const char* name) {
    char text[256] = "";
    GetEnvironmentVariableA(name, text, sizeof text);
    return text;
}

// Takes the place of platform.isNtPlatform in the password test, so the saver asks the password
// library instead of taking its NT path.
bool notNt() { return false; }

class SaverWindowMessages : public SaverWindowTest {
protected:
    // Runs the frame loop's message step until nothing waits; true when it met the quit message.
    bool pumpUntilQuit() {
        // The loop is capped at 50 rounds so a window that keeps posting to itself cannot hang a
        // test. PM_NOREMOVE only looks, which leaves the message queued for handleSaverMessage to
        // take.
        for (int i = 0; i < 50; ++i) {
            MSG peek;
            if (!PeekMessageA(&peek, window, 0, 0, PM_NOREMOVE)) return false;
            if (!handleSaverMessage(window)) return true;
        }
        return false;
    }
};

TEST_F(SaverWindowMessages, CreationRecordsTheWindowAndStartTime) {
    EXPECT_EQ(saverState.window, window);
    // Tick counts are unsigned, so the difference is the time since creation in milliseconds,
    // allowed up to 5 s.
    EXPECT_LE(GetTickCount() - saverState.startTime, 5000u);
}

TEST_F(SaverWindowMessages, FlightKeysFillTheInputAndEscapeEndsWithinTheGracePeriod) {
    SendMessageA(window, WM_KEYDOWN, '5', 0);
    SendMessageA(window, WM_KEYDOWN, VK_LEFT, 0);
    EXPECT_EQ(flightInput.thrust, 2.0f);
    EXPECT_EQ(flightInput.tilt, 1.0f);
    SendMessageA(window, WM_KEYUP, VK_LEFT, 0);
    EXPECT_EQ(flightInput.tilt, 0.0f);
    // The flight keys have posted nothing, so the queue is empty and no quit is seen.
    EXPECT_FALSE(pumpUntilQuit());
    SendMessageA(window, WM_KEYDOWN, VK_ESCAPE, 0);
    EXPECT_EQ(saverState.closeRequested, 1);
    // Escape arrives inside the grace period, so it ends the saver without any password check.
    EXPECT_TRUE(pumpUntilQuit());  // the posted close, then the posted quit
    EXPECT_TRUE(IsWindow(window));  // the close handling never destroys the window itself
}

TEST_F(SaverWindowMessages, OutsideClosesAndSystemCommandsAreIgnored) {
    // Each of these returns 0 and leaves closeRequested at 0, which shows only the saver's own
    // paths start a close.
    EXPECT_EQ(SendMessageA(window, WM_CLOSE, 0, 0), 0);
    EXPECT_EQ(SendMessageA(window, WM_SYSCOMMAND, SC_CLOSE, 0), 0);
    EXPECT_EQ(SendMessageA(window, WM_SYSCOMMAND, SC_SCREENSAVE, 0), 0);
    EXPECT_FALSE(pumpUntilQuit());
    EXPECT_TRUE(IsWindow(window));
    EXPECT_EQ(saverState.closeRequested, 0);
}

TEST_F(SaverWindowMessages, LosingActivationEndsTheSaver) {
    SendMessageA(window, WM_ACTIVATEAPP, TRUE, 0);
    EXPECT_EQ(saverState.closeRequested, 0);
    SendMessageA(window, WM_ACTIVATEAPP, FALSE, 0);
    EXPECT_EQ(saverState.closeRequested, 1);
    EXPECT_TRUE(pumpUntilQuit());
}

TEST_F(SaverWindowMessages, ButtonsSteerButNeverEnd) {
    SendMessageA(window, WM_RBUTTONDOWN, 0, 0);
    EXPECT_EQ(flightInput.mouseButton, 2);
    SendMessageA(window, WM_RBUTTONUP, 0, 0);
    EXPECT_EQ(flightInput.mouseButton, 0);
    EXPECT_EQ(saverState.closeRequested, 0);
}

TEST_F(SaverWindowMessages, AfterTheGracePeriodThePasswordLibraryDecides) {
    platform.isNtPlatform = notNt;  // Wine is NT: pretend otherwise so the library is asked
    SetEnvironmentVariableA("ORB_FAKE_PASSWORD_CALLS", "0");
    SetEnvironmentVariableA("ORB_FAKE_PASSWORD_LOADS", "0");
    SetEnvironmentVariableA("ORB_FAKE_PASSWORD_ANSWER", "0");
    // Setting the start 60 s back puts the key press past the grace period, so the library's
    // answer decides whether the saver ends.
    saverState.startTime = GetTickCount() - 60000;
    SendMessageA(window, WM_KEYDOWN, VK_SPACE, 0);
    EXPECT_FALSE(pumpUntilQuit());  // refused: the saver goes on
    EXPECT_EQ(environment("ORB_FAKE_PASSWORD_CALLS"), "1");
    // The library records the window it was given as a decimal handle, which is compared with the
    // test window's value.
    EXPECT_EQ(environment("ORB_FAKE_PASSWORD_WINDOW"), std::to_string(reinterpret_cast<uintptr_t>(window)));
    EXPECT_EQ(GetModuleHandleA("PASSWORD.CPL"), nullptr);  // freed after the check
    EXPECT_EQ(saverState.checkingPassword, 0);

    SetEnvironmentVariableA("ORB_FAKE_PASSWORD_ANSWER", "1");
    SendMessageA(window, WM_KEYDOWN, VK_SPACE, 0);
    EXPECT_TRUE(pumpUntilQuit());
    EXPECT_EQ(environment("ORB_FAKE_PASSWORD_CALLS"), "2");
    // The load count matches the call count, because the library is unloaded after each check.
    EXPECT_EQ(environment("ORB_FAKE_PASSWORD_LOADS"), "2");  // loaded again for each check
}

TEST_F(SaverWindowMessages, DestroyReleasesTheContextsAndPostsTheQuit) {
    sharedDeviceContext = GetDC(window);
    // A nonzero value makes the destroy handling go through its release step and clear the field.
    renderingContext = reinterpret_cast<void*>(0x1);  // no driver loaded: the delete does nothing
    DestroyWindow(window);
    EXPECT_EQ(sharedDeviceContext, nullptr);
    EXPECT_EQ(renderingContext, nullptr);
    MSG quit;
    EXPECT_TRUE(PeekMessageA(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
}

TEST(ChangePassword, HandsTheParentToTheSystemDialog) {
    // Clearing the variable first means the recorded call can only come from this saverMain.
    SetEnvironmentVariableA("ORB_FAKE_MPR_CALL", nullptr);
    EXPECT_EQ(saverMain(GetModuleHandleA(nullptr), "orb.scr /a:1234", SW_SHOW), 0);
    // "/a:1234" hands 1234 on as the parent window; a bare "/a" hands on 0, as the second call
    // shows.
    EXPECT_EQ(environment("ORB_FAKE_MPR_CALL"), "SCRSAVE,1234,0,0");
    EXPECT_EQ(saverMain(GetModuleHandleA(nullptr), "orb.scr /a", SW_SHOW), 0);
    EXPECT_EQ(environment("ORB_FAKE_MPR_CALL"), "SCRSAVE,0,0,0");
}

}  // namespace
