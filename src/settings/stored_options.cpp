#include "settings/stored_options.h"

#include <cstring>

namespace {

int findOption(const char* name) {
    for (int i = 0; i < OPTION_COUNT; ++i)
        if (std::strcmp(OPTION_READ_ORDER[i], name) == 0) return i;
    return -1;
}

void takeStored(float& pixels, uint32_t stored) { pixels = static_cast<float>(stored); }
void takeStored(int32_t& integer, uint32_t stored) { integer = static_cast<int32_t>(stored); }
void takeStored(uint8_t& flag, uint32_t stored) { flag = stored != 0 ? 1 : 0; }

uint32_t storedForm(float pixels) { return truncatePixelsUnsigned(pixels); }
uint32_t storedForm(int32_t integer) { return static_cast<uint32_t>(integer); }
uint32_t storedForm(uint8_t flag) { return flag != 0 ? 1u : 0u; }

}  // namespace

uint32_t storedWord(const unsigned char* data) {
    return static_cast<uint32_t>(data[0]) | static_cast<uint32_t>(data[1]) << 8 |
           static_cast<uint32_t>(data[2]) << 16 | static_cast<uint32_t>(data[3]) << 24;
}

bool applyStoredOption(SaverSettings& settings, const char* name, uint32_t stored) {
    const int option = findOption(name);
    if (option < 0) return false;
    visitOption(settings, option, [stored](auto& value) { takeStored(value, stored); });
    return true;
}

bool storedOptionValue(const SaverSettings& settings, const char* name, uint32_t* stored) {
    const int option = findOption(name);
    if (option < 0) return false;
    visitOption(settings, option, [stored](const auto& value) { *stored = storedForm(value); });
    return true;
}

void readOptions(SaverSettings& settings, StoredValueReader read, void* context) {
    for (const char* name : OPTION_READ_ORDER) {
        unsigned char data[4] = {0, 0, 0, 0};
        uint32_t size = 4;  // reset before every query
        if (!read(context, name, data, &size)) continue;
        // Data shorter than 4 bytes has no meaning as an option: treat it as absent.
        if (size != 4) continue;
        applyStoredOption(settings, name, storedWord(data));
    }
}

void writeOptions(const SaverSettings& settings, StoredValueWriter write, void* context) {
    for (const char* name : OPTION_WRITE_ORDER) {
        uint32_t stored = 0;
        storedOptionValue(settings, name, &stored);
        write(context, name, stored);
    }
}
