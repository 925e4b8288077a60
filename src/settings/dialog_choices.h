#pragma once
// What the settings dialog shows for the options, and how its OK turns the controls back into options.
// The Win32 dialog procedure only moves these between the options and the controls.
#include <cstddef>
#include <cstdint>

#include "settings/mode_entry.h"
#include "settings/saver_settings.h"

// Each option's control, by the option's place in the list.
inline constexpr DialogControl OPTION_CONTROLS[OPTION_COUNT] = {
#define ORB_OPTION_CONTROL(field, name, type, value, written, control, ...) control,
    ORB_SAVER_OPTIONS(ORB_OPTION_CONTROL)
#undef ORB_OPTION_CONTROL
};
constexpr int dialogControl(Option option) { return OPTION_CONTROLS[optionIndex(option)].id; }
// The star list's entries 1..STAR_ENTRY_COUNT, to which the running saver also holds a stored count.
constexpr std::size_t STAR_ENTRY_COUNT = OPTION_CONTROLS[optionIndex(Option::NumStars)].high;

// Room for a signed 32-bit number in decimal and the closing zero.
constexpr std::size_t NUMBER_TEXT_SIZE = 12;

// The text of a number list's entry.
void formatNumber(char (&text)[NUMBER_TEXT_SIZE], int32_t value);

// The initial state of the controls for the options held in memory, by the options' places in the
// list (a box's tick, the entry a number list selects). The texts select the first entry that begins
// with them (any case); a number that no entry of its list shows presets the option's default. Only a
// display mode that the display does not list leaves its list with no selection.
struct DialogPresets {
    bool ticked[OPTION_COUNT] = {};  // each box is ticked for any non-zero value
    char entry[OPTION_COUNT][NUMBER_TEXT_SIZE] = {};
    bool listFrequencies = false;  // the mode entries show "Hz": `Hertz` is non-zero
    char mode[MODE_ENTRY_SIZE] = {};
};

DialogPresets dialogPresets(const SaverSettings& settings);

// The state of the controls when OK is pressed. A list with no selected entry gives a null text.
struct DialogChoices {
    bool ticked[OPTION_COUNT] = {};
    const char* entry[OPTION_COUNT] = {};
    const char* mode = nullptr;
};

// Stores the controls in `settings`. A list with no selection leaves its options as they were, so OK
// writes them back unchanged; so does a resolution text that is not one of the list's entries. (The
// dialog hands over the display's current mode when its resolution list has no selection.)
void applyDialogChoices(SaverSettings& settings, const DialogChoices& choices);
