#pragma once
// How the options map to stored 4-byte values, independent of where they are stored.
#include <array>
#include <cstdint>

#include "settings/saver_settings.h"

using OptionNames = std::array<const char*, OPTION_COUNT>;

// Value names in the order they are read (the list's), and in the order they are written.
inline constexpr OptionNames OPTION_READ_ORDER = {
#define ORB_STORED_NAME(field, name, ...) name,
    ORB_SAVER_OPTIONS(ORB_STORED_NAME)
#undef ORB_STORED_NAME
};
constexpr OptionNames writingOrder() {
    constexpr int places[] = {
#define ORB_WRITING_PLACE(field, name, type, value, written, ...) written,
        ORB_SAVER_OPTIONS(ORB_WRITING_PLACE)
#undef ORB_WRITING_PLACE
    };
    OptionNames order{};
    for (int i = 0; i < OPTION_COUNT; ++i) order[places[i]] = OPTION_READ_ORDER[i];
    return order;
}
inline constexpr OptionNames OPTION_WRITE_ORDER = writingOrder();
constexpr bool writesEveryOptionOnce() {
    for (const char* name : OPTION_WRITE_ORDER)
        if (!name) return false;
    return true;
}
static_assert(writesEveryOptionOnce(), "the writing places are 0 up to the number of options, each once");

// Reads the value `name` into `data` (room for 4 bytes). `*size` is 4 on entry; on success it holds the
// number of bytes the value has. Returns false when the value is absent, unreadable or longer than 4.
using StoredValueReader = bool (*)(void* context, const char* name, unsigned char* data, uint32_t* size);
// Writes `value` as a 4-byte value under `name`.
using StoredValueWriter = void (*)(void* context, const char* name, uint32_t value);

// Takes every option that reads as exactly 4 bytes; the others keep their values. No range is enforced.
void readOptions(SaverSettings& settings, StoredValueReader read, void* context);
// Writes every option in writing order.
void writeOptions(const SaverSettings& settings, StoredValueWriter write, void* context);

// The 4 stored bytes as one value (little-endian, as the registry keeps a REG_DWORD).
uint32_t storedWord(const unsigned char* data);

// One option from its stored 4 bytes (little-endian), and its stored form. False for an unknown name.
bool applyStoredOption(SaverSettings& settings, const char* name, uint32_t stored);
bool storedOptionValue(const SaverSettings& settings, const char* name, uint32_t* stored);
