#pragma once
// The core's process-wide records at their start values for the length of a test, whatever an earlier
// test left: the options, the saver's mode, state and exit-rule counters, the input rules' window
// calls, the flight input, the scene record and the frame's views. The platform table is put back as
// it was, so a test may replace any of its entries. A fixture holds one as its first member.
#include "platform/platform.h"
#include "render/frame_views.h"
#include "saver/saver_input.h"
#include "saver/saver_mode.h"
#include "saver/startup.h"
#include "scene/flight_input.h"
#include "scene/scene.h"
#include "settings/saver_settings.h"

class FreshCoreRecords {
public:
    FreshCoreRecords() : savedPlatform_(platform) { reset(); }
    ~FreshCoreRecords() {
        reset();
        platform = savedPlatform_;
    }
    FreshCoreRecords(const FreshCoreRecords&) = delete;
    FreshCoreRecords& operator=(const FreshCoreRecords&) = delete;

private:
    static void reset() {
        saverSettings = SaverSettings{};
        saverState = SaverState{};
        saverMode = SaverMode::None;
        exitRulesArmed = false;
        largeMoveCount = 0;
        saverWindowCalls = SaverWindowCalls{};
        flightInput = FlightInput{};
        scene = Scene{};
        frameViews = FrameViews{};
    }
    Platform savedPlatform_;
};
