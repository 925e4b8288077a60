#pragma once
// The saver's options, each named by its registry value name; settings/option_list.h lists them.
#include <cstdint>

#include "settings/option_list.h"

struct SaverSettings {
#define ORB_SETTINGS_FIELD(field, name, type, value, ...) type field = value;
    ORB_SAVER_OPTIONS(ORB_SETTINGS_FIELD)
#undef ORB_SETTINGS_FIELD
};

bool operator==(const SaverSettings& a, const SaverSettings& b);
inline bool operator!=(const SaverSettings& a, const SaverSettings& b) { return !(a == b); }

// The process's options.
extern SaverSettings saverSettings;

// Each option's place in the list.
enum class Option {
#define ORB_OPTION_NAME(field, ...) field,
    ORB_SAVER_OPTIONS(ORB_OPTION_NAME)
#undef ORB_OPTION_NAME
};
#define ORB_ONE(...) +1
constexpr int OPTION_COUNT = 0 ORB_SAVER_OPTIONS(ORB_ONE);
#undef ORB_ONE
constexpr int optionIndex(Option option) { return static_cast<int>(option); }

// Calls `visit` with the field of the option at `index` in the list (SaverSettings or const
// SaverSettings); nothing for an index outside it.
template <typename Settings, typename Visit>
void visitOption(Settings& settings, int index, Visit&& visit) {
    switch (index) {
#define ORB_VISIT_FIELD(field, ...)          \
    case optionIndex(Option::field):         \
        visit(settings.field);               \
        break;
        ORB_SAVER_OPTIONS(ORB_VISIT_FIELD)
#undef ORB_VISIT_FIELD
        default:
            break;
    }
}

// Converts a float pixel count to an integer, truncating toward zero and saturating at the integer's
// range (NaN gives 0), so that no stored size can make the conversion undefined.
int32_t truncatePixels(float pixels);
uint32_t truncatePixelsUnsigned(float pixels);
