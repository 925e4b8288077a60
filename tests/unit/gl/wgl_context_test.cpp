// The window-system operations: the system's pixel-format and swap calls first, the driver's own
// "wgl*" entries as the fallback, and nothing at all when the driver lacks them.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "gl/fake_driver.h"
#include "gl/gl_api.h"
#include "gl/wgl_context.h"

namespace {

std::vector<std::string> calls;  // system and driver calls, in order, with their arguments
// Results the system fakes return; 0 from choose and false from set or swap count as failure,
// which is what sends a call on to the driver.
int systemChooseResult = 0;
bool systemSetResult = false;
bool systemSwapResult = false;

// Turns the handle into its decimal address so log lines compare as plain strings; DC, 0x1234,
// becomes "4660".
std::string dc(void* deviceContext) { return std::to_string(reinterpret_cast<std::uintptr_t>(deviceContext)); }

int systemChoose(void* deviceContext, const void*) {
    calls.push_back("ChoosePixelFormat " + dc(deviceContext));
    return systemChooseResult;
}
bool systemSet(void* deviceContext, int format, const void*) {
    calls.push_back("SetPixelFormat " + dc(deviceContext) + " " + std::to_string(format));
    return systemSetResult;
}
bool systemSwap(void* deviceContext) {
    calls.push_back("SwapBuffers " + dc(deviceContext));
    return systemSwapResult;
}
// Logs the descriptor's colour bits to show the descriptor reaches the driver; returns 9 so a
// driver answer is told apart from any system result.
int ORB_GLAPI driverChoose(void* deviceContext, const PixelFormatDescriptor* descriptor) {
    calls.push_back("wglChoosePixelFormat " + dc(deviceContext) + " " + std::to_string(descriptor->colorBits));
    return 9;
}
int ORB_GLAPI driverSet(void* deviceContext, int format, const PixelFormatDescriptor*) {
    calls.push_back("wglSetPixelFormat " + dc(deviceContext) + " " + std::to_string(format));
    return 1;
}
int ORB_GLAPI driverSwap(void* deviceContext) {
    calls.push_back("wglSwapBuffers " + dc(deviceContext));
    return 1;
}
// The fixed handle 0x5150 lets a test tell a driver-made context from nullptr.
void* ORB_GLAPI driverCreateContext(void* deviceContext) {
    calls.push_back("wglCreateContext " + dc(deviceContext));
    return reinterpret_cast<void*>(0x5150);
}

void* const DC = reinterpret_cast<void*>(0x1234);
const std::string DC_TEXT = dc(DC);

class WindowSystem : public ::testing::Test {
protected:
    // Every test starts with an empty log, failing system calls and a library exporting all four
    // driver entries.
    void SetUp() override {
        calls.clear();
        systemChooseResult = 0;
        systemSetResult = false;
        systemSwapResult = false;
        platform.systemChoosePixelFormat = &systemChoose;
        platform.systemSetPixelFormat = &systemSet;
        platform.systemSwapBuffers = &systemSwap;
        fakes.install(fake_driver::Library{"3dfxvgl.dll",
                                           {{"wglChoosePixelFormat", fake_driver::symbolOf(&driverChoose)},
                                            {"wglSetPixelFormat", fake_driver::symbolOf(&driverSet)},
                                            {"wglSwapBuffers", fake_driver::symbolOf(&driverSwap)},
                                            {"wglCreateContext", fake_driver::symbolOf(&driverCreateContext)}}});
        // The code under test finds driver entries only through glApi.library, so it must point at
        // the library just installed.
        glApi.library = &fakes.library("3dfxvgl.dll");
    }
    // Erasing from the installed table mid-test makes any later lookup of that name miss.
    void removeFromDriver(const char* name) { fakes.library("3dfxvgl.dll").symbols.erase(name); }

    fake_driver::ScopedSystem fakes;
    // Built with 32 colour bits, so driverChoose logs " 32".
    const PixelFormatDescriptor descriptor = saverPixelFormat(32);
};

// Three swaps: system success stops there; failure adds wglSwapBuffers yet leaves the flag at 0;
// so the third, succeeding, swap again reaches the system alone.
TEST_F(WindowSystem, SwapFallsBackToTheDriverOnThatCallOnly) {
    systemSwapResult = true;
    swapBuffers(DC);
    EXPECT_EQ(calls, std::vector<std::string>{"SwapBuffers " + DC_TEXT});

    calls.clear();
    systemSwapResult = false;
    swapBuffers(DC);
    EXPECT_EQ(calls, (std::vector<std::string>{"SwapBuffers " + DC_TEXT, "wglSwapBuffers " + DC_TEXT}));
    EXPECT_EQ(glApi.driverPixelFormat, 0);

    calls.clear();
    systemSwapResult = true;
    swapBuffers(DC);
    EXPECT_EQ(calls, std::vector<std::string>{"SwapBuffers " + DC_TEXT});
}

// With the flag on, the system is skipped even though it would succeed.
TEST_F(WindowSystem, SwapGoesOnlyToTheDriverWhenTheFlagIsOn) {
    glApi.driverPixelFormat = 1;
    systemSwapResult = true;
    swapBuffers(DC);
    EXPECT_EQ(calls, std::vector<std::string>{"wglSwapBuffers " + DC_TEXT});
}

// A system choose of 0 returns the driver's 9 and sets the flag; afterwards set and both swaps go
// only to the driver, although the system results are now true.
TEST_F(WindowSystem, ChooseReturningNothingTurnsTheDriverOnForGood) {
    systemChooseResult = 0;
    EXPECT_EQ(choosePixelFormat(DC, &descriptor), 9);
    EXPECT_EQ(calls, (std::vector<std::string>{"ChoosePixelFormat " + DC_TEXT,
                                               "wglChoosePixelFormat " + DC_TEXT + " 32"}));
    EXPECT_EQ(glApi.driverPixelFormat, 1);

    calls.clear();
    systemSwapResult = true;
    systemSetResult = true;
    setPixelFormat(DC, 9, &descriptor);
    swapBuffers(DC);
    swapBuffers(DC);
    EXPECT_EQ(calls, (std::vector<std::string>{"wglSetPixelFormat " + DC_TEXT + " 9", "wglSwapBuffers " + DC_TEXT,
                                               "wglSwapBuffers " + DC_TEXT}));
}

// When the system succeeds, no driver call is logged and the flag stays 0.
TEST_F(WindowSystem, SystemSuccessNeverReachesTheDriver) {
    systemChooseResult = 4;
    systemSetResult = true;
    EXPECT_EQ(choosePixelFormat(DC, &descriptor), 4);
    setPixelFormat(DC, 4, &descriptor);
    EXPECT_EQ(calls, (std::vector<std::string>{"ChoosePixelFormat " + DC_TEXT, "SetPixelFormat " + DC_TEXT + " 4"}));
    EXPECT_EQ(glApi.driverPixelFormat, 0);
}

// A failed system set is retried by the driver with the same format, 3, and turns the flag on.
TEST_F(WindowSystem, SetFallsBackToTheDriverAndTurnsItOn) {
    systemSetResult = false;
    setPixelFormat(DC, 3, &descriptor);
    EXPECT_EQ(calls, (std::vector<std::string>{"SetPixelFormat " + DC_TEXT + " 3",
                                               "wglSetPixelFormat " + DC_TEXT + " 3"}));
    EXPECT_EQ(glApi.driverPixelFormat, 1);
}

// With every entry gone, each system call still runs once, choose yields 0, the context calls
// return nullptr or do nothing, and the flag stays 0.
TEST_F(WindowSystem, MissingDriverEntriesDoNothing) {
    for (const char* name : {"wglChoosePixelFormat", "wglSetPixelFormat", "wglSwapBuffers", "wglCreateContext"})
        removeFromDriver(name);
    EXPECT_EQ(choosePixelFormat(DC, &descriptor), 0);
    setPixelFormat(DC, 2, &descriptor);
    swapBuffers(DC);
    EXPECT_EQ(createRenderingContext(DC), nullptr);
    deleteRenderingContext(reinterpret_cast<void*>(0x5150));
    makeContextCurrent(DC, nullptr);
    EXPECT_EQ(driverProcAddress("glActiveTextureARB"), nullptr);
    EXPECT_EQ(calls, (std::vector<std::string>{"ChoosePixelFormat " + DC_TEXT, "SetPixelFormat " + DC_TEXT + " 2",
                                               "SwapBuffers " + DC_TEXT}));
    EXPECT_EQ(glApi.driverPixelFormat, 0);

    // With the flag on, the system is not asked either.
    calls.clear();
    // Flag on with no entries: the system is skipped and no driver call can be made, so the log
    // stays empty.
    glApi.driverPixelFormat = 1;
    EXPECT_EQ(choosePixelFormat(DC, &descriptor), 0);
    setPixelFormat(DC, 2, &descriptor);
    swapBuffers(DC);
    EXPECT_TRUE(calls.empty());
}

// Without a library nothing runs, and not even a symbol lookup is attempted, flag or not.
TEST_F(WindowSystem, NoLibraryLoadedDoesNothing) {
    glApi.library = nullptr;
    glApi.driverPixelFormat = 1;
    EXPECT_EQ(choosePixelFormat(DC, &descriptor), 0);
    setPixelFormat(DC, 2, &descriptor);
    swapBuffers(DC);
    EXPECT_EQ(createRenderingContext(DC), nullptr);
    deleteRenderingContext(reinterpret_cast<void*>(0x5150));
    makeContextCurrent(DC, nullptr);
    EXPECT_EQ(driverProcAddress("glActiveTextureARB"), nullptr);
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(fakes.system.lookups.empty());
}

// The first create finds wglCreateContext; after it is erased the second returns nullptr, so a
// found entry is not kept between calls.
TEST_F(WindowSystem, EntriesAreLookedUpAtEveryCall) {
    EXPECT_EQ(createRenderingContext(DC), reinterpret_cast<void*>(0x5150));
    removeFromDriver("wglCreateContext");
    EXPECT_EQ(createRenderingContext(DC), nullptr);
    EXPECT_EQ(calls, std::vector<std::string>{"wglCreateContext " + DC_TEXT});

    calls.clear();
    glApi.driverPixelFormat = 1;
    // One swap reaches the driver; after wglSwapBuffers is erased, the second logs nothing and
    // does not fall to the system.
    swapBuffers(DC);
    removeFromDriver("wglSwapBuffers");
    swapBuffers(DC);
    EXPECT_EQ(calls, std::vector<std::string>{"wglSwapBuffers " + DC_TEXT});
}

TEST(SaverPixelFormat, FieldsOfTheFortyByteRecord) {
    struct Case {
        int32_t colorBits;
        uint8_t stored;
    };
    // Colour bits keep only their low byte: 0x118 stores 0x18, -1 stores 0xFF, 256 stores 0.
    for (const Case& c : {Case{16, 16}, Case{32, 32}, Case{0x118, 0x18}, Case{-1, 0xFF}, Case{256, 0}}) {
        SCOPED_TRACE(c.colorBits);
        const PixelFormatDescriptor descriptor = saverPixelFormat(c.colorBits);
        unsigned char bytes[40];
        // The record must be exactly 40 bytes, so memcpy copies it whole and every byte is
        // checked.
        static_assert(sizeof descriptor == sizeof bytes, "40 bytes");
        std::memcpy(bytes, &descriptor, sizeof bytes);
        // Little-endian layout: size, version, flags, type, colour bits, ..., depth bits at byte 23.
        unsigned char expected[40] = {40, 0, 1, 0, 0x25, 0, 0, 0, 0, c.stored};
        // Depth bits are 16 whatever the colour bits; every byte not set here must be zero.
        expected[23] = 16;
        for (int i = 0; i < 40; ++i) EXPECT_EQ(bytes[i], expected[i]) << "byte " << i;
    }
}

}  // namespace
