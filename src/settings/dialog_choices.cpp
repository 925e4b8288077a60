#include "settings/dialog_choices.h"

#include <cstdio>
#include <type_traits>

namespace {

// A number list stands for a whole-number option.
#define ORB_CHECK_LIST(field, name, type, value, written, control, ...)                 \
    static_assert(control.kind != ControlKind::NumberList || std::is_same_v<type, int32_t>, \
                  #field ": a number list needs an int32_t option");
ORB_SAVER_OPTIONS(ORB_CHECK_LIST)
#undef ORB_CHECK_LIST

// The value of a number list's option (the check above keeps those to int32_t).
int32_t listNumber(const SaverSettings& settings, int index) {
    int32_t number = 0;
    visitOption(settings, index, [&number](const auto& value) {
        if constexpr (std::is_same_v<std::decay_t<decltype(value)>, int32_t>) number = value;
    });
    return number;
}

// Entry numbers are unsigned; the options they go to are signed 32-bit.
int32_t toOption(uint32_t number) { return number > INT32_MAX ? INT32_MAX : static_cast<int32_t>(number); }

}  // namespace

void formatNumber(char (&text)[NUMBER_TEXT_SIZE], int32_t value) {
    std::snprintf(text, sizeof text, "%ld", static_cast<long>(value));
}

DialogPresets dialogPresets(const SaverSettings& settings) {
    DialogPresets presets;
    const SaverSettings defaults;
    for (int i = 0; i < OPTION_COUNT; ++i) {
        const DialogControl& control = OPTION_CONTROLS[i];
        if (control.kind == ControlKind::Box) {
            // Any non-zero value is on, as the running saver reads it.
            visitOption(settings, i, [&](const auto& value) { presets.ticked[i] = value != 0; });
        } else if (control.kind == ControlKind::NumberList) {
            // A stored number that no entry shows (written by hand or by another program) presets the
            // option's default instead, so that the list shows a choice and OK stores a number the saver
            // knows; the stored value stays as it is until OK.
            const int32_t value = listNumber(settings, i);
            const bool listed = value >= control.low && value <= control.high;
            formatNumber(presets.entry[i], listed ? value : listNumber(defaults, i));
        }
    }
    presets.listFrequencies = settings.Hertz != 0;
    formatModeEntry(presets.mode, truncatePixels(settings.ScrWidth), truncatePixels(settings.ScrHeight),
                    settings.ColorBits, settings.Hertz, presets.listFrequencies);
    return presets;
}

void applyDialogChoices(SaverSettings& settings, const DialogChoices& choices) {
    for (int i = 0; i < OPTION_COUNT; ++i) {
        const ControlKind kind = OPTION_CONTROLS[i].kind;
        if (kind == ControlKind::Box)
            visitOption(settings, i, [&](auto& value) { value = choices.ticked[i] ? 1 : 0; });
        else if (kind == ControlKind::NumberList && choices.entry[i])
            visitOption(settings, i, [&](auto& value) {
                value = static_cast<std::decay_t<decltype(value)>>(toOption(readEntryNumber(choices.entry[i])));
            });
    }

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
}
