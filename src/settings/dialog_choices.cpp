#include "settings/dialog_choices.h"

#include <cstdint>
#include <cstdio>

const char* const SPEED_ENTRIES[SPEED_ENTRY_COUNT] = {"1", "2", "3", "4", "5"};
const char* const STAR_ENTRIES[STAR_ENTRY_COUNT] = {"1", "2", "3", "4"};

namespace {

void formatNumber(char (&text)[NUMBER_TEXT_SIZE], int32_t value) {
    std::snprintf(text, sizeof text, "%ld", static_cast<long>(value));
}

// Entry numbers are unsigned; the options they go to are signed 32-bit.
int32_t toOption(uint32_t number) { return number > INT32_MAX ? INT32_MAX : static_cast<int32_t>(number); }

void takeListNumber(int32_t& option, const char* entry) {
    if (entry) option = toOption(readEntryNumber(entry));
}

// The entries of a list show the numbers 1..entries. A stored number that none shows (written by hand
// or by another program) presets the option's default instead, so that the list shows a choice and OK
// stores a number the saver knows; the stored value stays as it is until OK.
void presetEntry(char (&text)[NUMBER_TEXT_SIZE], int32_t value, std::size_t entries, int32_t fallback) {
    formatNumber(text, value >= 1 && static_cast<std::size_t>(value) <= entries ? value : fallback);
}

}  // namespace

DialogPresets dialogPresets(const SaverSettings& settings) {
    DialogPresets presets;
    // Any non-zero value is on, as the running saver reads it.
    presets.threeDfx = settings.ThreeDfx != 0;
    presets.autoPilot = settings.AutoPilot != 0;
    presets.invertMouse = settings.InvertMouse != 0;
    presets.showMouse = settings.ShowMouse != 0;
    presets.listFrequencies = settings.Hertz != 0;
    formatModeEntry(presets.mode, truncatePixels(settings.ScrWidth), truncatePixels(settings.ScrHeight),
                    settings.ColorBits, settings.Hertz, presets.listFrequencies);
    const SaverSettings defaults;
    presetEntry(presets.cameraSpeed, settings.CameraSpeed, SPEED_ENTRY_COUNT, defaults.CameraSpeed);
    presetEntry(presets.planetSpeed, settings.PlanetSpeed, SPEED_ENTRY_COUNT, defaults.PlanetSpeed);
    presetEntry(presets.numStars, settings.NumStars, STAR_ENTRY_COUNT, defaults.NumStars);
    return presets;
}

void applyDialogChoices(SaverSettings& settings, const DialogChoices& choices) {
    settings.ThreeDfx = choices.threeDfx ? 1 : 0;
    settings.AutoPilot = choices.autoPilot ? 1 : 0;
    settings.InvertMouse = choices.invertMouse ? 1 : 0;
    settings.ShowMouse = choices.showMouse ? 1 : 0;

    // The frequency is read only when the entries were built with one, i.e. when `Hertz` is non-zero;
    // with `Hertz` zero it stays zero.
    ModeNumbers mode;
    const bool withFrequency = settings.Hertz != 0;
    if (choices.mode && readModeEntry(choices.mode, withFrequency, &mode)) {
        settings.ScrWidth = static_cast<float>(mode.width);
        settings.ScrHeight = static_cast<float>(mode.height);
        settings.ColorBits = toOption(mode.bitsPerPixel);
        if (withFrequency) settings.Hertz = toOption(mode.frequency);
    }

    takeListNumber(settings.CameraSpeed, choices.cameraSpeed);
    takeListNumber(settings.PlanetSpeed, choices.planetSpeed);
    takeListNumber(settings.NumStars, choices.numStars);
}
