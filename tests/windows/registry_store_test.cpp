// The settings store against the real registry of the test prefix.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "settings/stored_options.h"
#include "settings/win32/registry_store.h"

namespace {

class RegistryStore : public ::testing::Test {
protected:
    void SetUp() override {
        // Both trees are removed before and after each test so that every test starts with no
        // stored values, whatever an earlier run left; the results are ignored because the keys
        // are usually absent.
        RegDeleteTreeA(HKEY_CURRENT_USER, SAVER_KEY);
        RegDeleteTreeA(HKEY_CURRENT_USER, SYSTEM_KEY);
        saverSettings = SaverSettings{};
    }
    void TearDown() override {
        RegDeleteTreeA(HKEY_CURRENT_USER, SAVER_KEY);
        RegDeleteTreeA(HKEY_CURRENT_USER, SYSTEM_KEY);
    }

    // ASSERT_EQ inside this void helper returns only from the helper, and the failure is still
    // recorded against the calling test.
    static void put(const char* keyName, const char* name, DWORD type, const std::vector<unsigned char>& data) {
        HKEY key = nullptr;
        ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, keyName, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
                  ERROR_SUCCESS);
        ASSERT_EQ(RegSetValueExA(key, name, 0, type, data.data(), static_cast<DWORD>(data.size())), ERROR_SUCCESS);
        RegCloseKey(key);
    }
    // Writes the four bytes low byte first, as a REG_DWORD is stored; for example, 7 becomes {7,
    // 0, 0, 0} and 0xFFFFFFFF becomes four 0xFF bytes.
    static void putWord(const char* keyName, const char* name, DWORD value) {
        put(keyName, name, REG_DWORD,
            {static_cast<unsigned char>(value), static_cast<unsigned char>(value >> 8),
             static_cast<unsigned char>(value >> 16), static_cast<unsigned char>(value >> 24)});
    }
    struct Stored {
        DWORD type = 0;
        DWORD size = 0;
        DWORD value = 0;
    };
    // Reads back only what fits in four bytes, together with the stored type and size, so tests
    // can check how a value was written as well as what it holds.
    static Stored get(const char* name) {
        Stored stored;
        stored.size = sizeof stored.value;
        RegGetValueA(HKEY_CURRENT_USER, SAVER_KEY, name, RRF_RT_ANY, &stored.type, &stored.value, &stored.size);
        return stored;
    }
};

TEST_F(RegistryStore, NoKeyMeansDefaults) {
    readSaverSettings();
    const SaverSettings defaults;
    EXPECT_TRUE(saverSettings == defaults);
}

TEST_F(RegistryStore, KeyWithOnlyNumStarsChangesOnlyThat) {
    putWord(SAVER_KEY, "NumStars", 4);
    readSaverSettings();
    SaverSettings expected;
    expected.NumStars = 4;
    EXPECT_TRUE(saverSettings == expected);
}

// AutoPilot is cleared first so that only the read can set it. Any nonzero flag reads as 1, and
// writing back stores that 1, not the original 7.
TEST_F(RegistryStore, FlagStoredAsSevenReadsOnAndIsWrittenBackAsOne) {
    putWord(SAVER_KEY, "AutoPilot", 7);
    putWord(SAVER_KEY, "ShowMouse", 7);
    saverSettings.AutoPilot = 0;
    readSaverSettings();
    EXPECT_EQ(saverSettings.AutoPilot, 1);
    EXPECT_EQ(saverSettings.ShowMouse, 1);
    writeSaverSettings();
    EXPECT_EQ(get("AutoPilot").value, 1u);
    EXPECT_EQ(get("ShowMouse").value, 1u);
}

// The options compared here keep the values a fresh SaverSettings gives them (4, 3 and 2). Only
// the exact four-byte value is taken, even when its type is REG_BINARY.
TEST_F(RegistryStore, ValuesOfWrongLengthLeaveTheirOptionUnchanged) {
    put(SAVER_KEY, "CameraSpeed", REG_BINARY, {1, 0, 0, 0, 0, 0, 0, 0});  // 8 bytes
    put(SAVER_KEY, "PlanetSpeed", REG_BINARY, {5, 0});                    // 2 bytes
    put(SAVER_KEY, "NumStars", REG_BINARY, {});                           // none
    put(SAVER_KEY, "ColorBits", REG_BINARY, {24, 0, 0, 0});  // 4 bytes of any type are taken
    readSaverSettings();
    EXPECT_EQ(saverSettings.CameraSpeed, 4);
    EXPECT_EQ(saverSettings.PlanetSpeed, 3);
    EXPECT_EQ(saverSettings.NumStars, 2);
    EXPECT_EQ(saverSettings.ColorBits, 24);
}

// No range check: the bytes of -7 read back as -7. 0xFFFFFFFF is taken as unsigned, and converting
// 4294967295 to float rounds it to 4294967296.
TEST_F(RegistryStore, OutOfRangeValuesAreTakenAsStored) {
    putWord(SAVER_KEY, "CameraSpeed", static_cast<DWORD>(-7));
    putWord(SAVER_KEY, "PlanetSpeed", 1000);
    putWord(SAVER_KEY, "ScrWidth", 0xFFFFFFFFu);
    readSaverSettings();
    EXPECT_EQ(saverSettings.CameraSpeed, -7);
    EXPECT_EQ(saverSettings.PlanetSpeed, 1000);
    EXPECT_EQ(saverSettings.ScrWidth, 4294967296.0f);
}

// Every option is written as a REG_DWORD. Float sizes are truncated, not rounded, so 767.75 is
// stored as 767.
TEST_F(RegistryStore, WriteStoresEveryOptionAsDwordsWithTruncatedSizes) {
    saverSettings.ScrWidth = 1024.0f;
    saverSettings.ScrHeight = 767.75f;
    saverSettings.ColorBits = 32;
    saverSettings.Hertz = 60;
    writeSaverSettings();
    for (const char* name : OPTION_READ_ORDER) {
        const Stored stored = get(name);
        EXPECT_EQ(stored.type, static_cast<DWORD>(REG_DWORD)) << name;
        EXPECT_EQ(stored.size, 4u) << name;
    }
    EXPECT_EQ(get("ScrWidth").value, 1024u);
    EXPECT_EQ(get("ScrHeight").value, 767u);
    EXPECT_EQ(get("CameraSpeed").value, 4u);
    // An option the test never set is written with its default.
    EXPECT_EQ(get("3dfx").value, 1u);

    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, SAVER_KEY, 0, KEY_READ, &key), ERROR_SUCCESS);
    DWORD count = 0;
    RegQueryInfoKeyA(key, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &count, nullptr, nullptr,
                     nullptr, nullptr);
    RegCloseKey(key);
    // The key holds exactly one value per option, with nothing extra.
    EXPECT_EQ(count, static_cast<DWORD>(OPTION_COUNT));

    // And they read back as written.
    const SaverSettings written = saverSettings;
    // The settings are reset before the read so that the checks below can only pass through what
    // was stored.
    saverSettings = SaverSettings{};
    readSaverSettings();
    EXPECT_EQ(saverSettings.ScrWidth, 1024.0f);
    EXPECT_EQ(saverSettings.ScrHeight, 767.0f);
    EXPECT_EQ(saverSettings.Hertz, written.Hertz);
}

TEST_F(RegistryStore, PasswordDelayPresentAbsentAndWithoutTheSystemKey) {
    SaverState state;
    state.passwordDelay = 77;
    state.checkingPassword = 1;
    // Without the system key, the delay falls back to 5 and the password check is switched off.
    readSystemSaverValues(state);  // no system key
    EXPECT_EQ(state.passwordDelay, 5);
    EXPECT_EQ(state.checkingPassword, 0);

    put(SYSTEM_KEY, "Other", REG_DWORD, {1, 0, 0, 0});
    state.passwordDelay = 77;
    readSystemSaverValues(state);  // key without the value
    EXPECT_EQ(state.passwordDelay, 5);

    putWord(SYSTEM_KEY, "Password Delay", 15);
    readSystemSaverValues(state);
    EXPECT_EQ(state.passwordDelay, 15);

    // A one-byte value is rejected, and the delay drops back to 5 instead of keeping the earlier
    // 15.
    put(SYSTEM_KEY, "Password Delay", REG_BINARY, {9});  // too short to be a delay
    readSystemSaverValues(state);
    EXPECT_EQ(state.passwordDelay, 5);
}

}  // namespace
