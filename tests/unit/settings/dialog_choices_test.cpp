// The settings dialog's presets for the options, and OK turning the controls back into options.
#include <gtest/gtest.h>

#include "settings/dialog_choices.h"

namespace {

constexpr int THREE_DFX = optionIndex(Option::ThreeDfx), AUTO_PILOT = optionIndex(Option::AutoPilot),
              INVERT_MOUSE = optionIndex(Option::InvertMouse), SHOW_MOUSE = optionIndex(Option::ShowMouse),
              CAMERA_SPEED = optionIndex(Option::CameraSpeed), PLANET_SPEED = optionIndex(Option::PlanetSpeed),
              NUM_STARS = optionIndex(Option::NumStars);

SaverSettings stored() {
    SaverSettings s;
    s.ScrWidth = 800.0f;
    s.ScrHeight = 600.0f;
    s.ColorBits = 16;
    s.Hertz = 75;
    return s;
}

TEST(DialogPresets, BoxesAreCheckedForAnyNonZeroValue) {
    SaverSettings s = stored();
    for (int32_t value : {1, 2, -1}) {
        s.ThreeDfx = value;
        EXPECT_TRUE(dialogPresets(s).ticked[THREE_DFX]) << value;
    }
    s.ThreeDfx = 0;
    s.AutoPilot = 7;  // a flag is 0 or 1 once read, but the rule is the same
    s.InvertMouse = 255;
    s.ShowMouse = 0;
    const DialogPresets p = dialogPresets(s);
    EXPECT_FALSE(p.ticked[THREE_DFX]);
    EXPECT_TRUE(p.ticked[AUTO_PILOT]);
    EXPECT_TRUE(p.ticked[INVERT_MOUSE]);
    EXPECT_FALSE(p.ticked[SHOW_MOUSE]);
}

TEST(DialogPresets, SelectionTextsFollowTheOptions) {
    SaverSettings s = stored();
    s.ScrWidth = 1024.9f;  // truncated toward zero
    s.ScrHeight = 768.0f;
    s.ColorBits = 32;
    s.Hertz = 60;
    s.CameraSpeed = 5;
    s.PlanetSpeed = 1;
    s.NumStars = 4;
    DialogPresets p = dialogPresets(s);
    EXPECT_TRUE(p.listFrequencies);
    EXPECT_STREQ(p.mode, "1024 x 768 x 32bits x 60Hz");
    EXPECT_STREQ(p.entry[CAMERA_SPEED], "5");
    EXPECT_STREQ(p.entry[PLANET_SPEED], "1");
    EXPECT_STREQ(p.entry[NUM_STARS], "4");

    s.Hertz = 0;  // no frequency anywhere, whatever the modes report
    s.ScrWidth = 4294967296.0f;  // the largest stored width saturates
    p = dialogPresets(s);
    EXPECT_FALSE(p.listFrequencies);
    EXPECT_STREQ(p.mode, "2147483647 x 768 x 32bits");
}

// Numbers no entry shows (among them "10", which the entry "1" would match as a prefix) preset the
// defaults, so that every list shows a choice and OK stores a number the saver knows.
TEST(DialogPresets, NumbersNoEntryShowsPresetTheDefaults) {
    SaverSettings s = stored();
    for (int32_t value : {0, -1, 6, 10, INT32_MIN, INT32_MAX}) {
        s.CameraSpeed = s.PlanetSpeed = s.NumStars = value;
        const DialogPresets p = dialogPresets(s);
        EXPECT_STREQ(p.entry[CAMERA_SPEED], "4") << value;
        EXPECT_STREQ(p.entry[PLANET_SPEED], "3") << value;
        EXPECT_STREQ(p.entry[NUM_STARS], "2") << value;
    }
    s.NumStars = 5;  // a speed, but not a star count
    s.CameraSpeed = 5;
    EXPECT_STREQ(dialogPresets(s).entry[NUM_STARS], "2");
    EXPECT_STREQ(dialogPresets(s).entry[CAMERA_SPEED], "5");
}

TEST(DialogChoicesApplied, BoxesAndListEntriesBecomeOptions) {
    SaverSettings s = stored();
    s.ThreeDfx = 2;
    DialogChoices c;  // every box unchecked
    applyDialogChoices(s, c);
    EXPECT_EQ(s.ThreeDfx, 0);
    EXPECT_EQ(s.AutoPilot, 0);
    c.ticked[THREE_DFX] = c.ticked[AUTO_PILOT] = c.ticked[INVERT_MOUSE] = c.ticked[SHOW_MOUSE] = true;
    applyDialogChoices(s, c);
    EXPECT_EQ(s.ThreeDfx, 1);
    EXPECT_EQ(s.AutoPilot, 1);
    EXPECT_EQ(s.InvertMouse, 1);
    EXPECT_EQ(s.ShowMouse, 1);

    const char* const entries[] = {"1", "2", "3", "4", "5"};
    for (int i = 0; i < 5; ++i) {
        c.entry[CAMERA_SPEED] = c.entry[PLANET_SPEED] = entries[i];
        c.entry[NUM_STARS] = entries[i % 4];
        applyDialogChoices(s, c);
        EXPECT_EQ(s.CameraSpeed, i + 1);
        EXPECT_EQ(s.PlanetSpeed, i + 1);
        EXPECT_EQ(s.NumStars, i % 4 + 1);
    }
}

TEST(DialogChoicesApplied, SelectedModeGivesTheFourDisplayOptions) {
    SaverSettings s = stored();  // Hertz 75: the entries carry a frequency
    DialogChoices c;
    c.mode = "1280 x 1024 x 32bits x 85Hz";
    applyDialogChoices(s, c);
    EXPECT_EQ(s.ScrWidth, 1280.0f);
    EXPECT_EQ(s.ScrHeight, 1024.0f);
    EXPECT_EQ(s.ColorBits, 32);
    EXPECT_EQ(s.Hertz, 85);

    s.Hertz = 0;  // entries without frequency: Hertz stays 0
    c.mode = "640 x 480 x 8bits";
    applyDialogChoices(s, c);
    EXPECT_EQ(s.ScrWidth, 640.0f);
    EXPECT_EQ(s.ColorBits, 8);
    EXPECT_EQ(s.Hertz, 0);

    s.Hertz = 60;  // numbers beyond the signed options saturate
    c.mode = "4294967295 x 4294967295 x 4294967295bits x 4294967295Hz";
    applyDialogChoices(s, c);
    EXPECT_EQ(s.ScrWidth, 4294967296.0f);
    EXPECT_EQ(s.ColorBits, INT32_MAX);
    EXPECT_EQ(s.Hertz, INT32_MAX);
}

TEST(DialogChoicesApplied, ListsWithoutSelectionKeepTheirOptions) {
    SaverSettings s = stored();
    s.ScrWidth = 1600.5f;
    s.CameraSpeed = 10;
    s.PlanetSpeed = 0;
    s.NumStars = 9;
    const SaverSettings before = s;
    DialogChoices c;  // no display mode listed, stored speeds out of range
    c.ticked[THREE_DFX] = true;
    applyDialogChoices(s, c);
    SaverSettings expected = before;
    expected.ThreeDfx = 1;
    expected.AutoPilot = 0;
    EXPECT_TRUE(s == expected);

    // A text that is not an entry (no frequency where one is expected) counts as no selection.
    c.mode = "1024 x 768 x 32bits";
    applyDialogChoices(s, c);
    EXPECT_TRUE(s == expected);
}

TEST(DialogChoicesApplied, UntouchedPresetsGiveTheSameOptions) {
    for (int32_t hertz : {75, 0}) {
        SaverSettings s = stored();
        s.Hertz = hertz;
        const DialogPresets p = dialogPresets(s);
        DialogChoices c;
        for (int i = 0; i < OPTION_COUNT; ++i) {
            c.ticked[i] = p.ticked[i];
            c.entry[i] = p.entry[i];
        }
        c.mode = p.mode;
        SaverSettings after = s;
        applyDialogChoices(after, c);
        EXPECT_TRUE(after == s) << hertz;
    }
}

}  // namespace
