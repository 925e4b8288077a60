#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "saver/frame_loop.h"
#include "support/platform_override.h"

namespace {

uint32_t fakeClock = 0;
uint32_t readFakeClock() { return fakeClock; }

// Runs the loop against a scripted clock: each frame lasts frameMs[i]; the loop ends after the last.
struct LoopRecorder {
    std::vector<uint32_t> frameMs;
    std::vector<bool> messageWaiting;  // per pass, whether a message is handled at its start
    std::string events;                // M message, F frame, T tick
    size_t pass = 0;

    void run(uint32_t startTime) {
        ScopedPlatform saved;
        platform.multimediaTime = readFakeClock;
        fakeClock = startTime;
        lastTickTime = startTime;
        FrameLoopSteps steps;
        steps.handleMessage = [this] {
            if (pass == frameMs.size()) return false;  // the quit message
            if (pass < messageWaiting.size() && messageWaiting[pass]) events += 'M';
            return true;
        };
        steps.drawFrame = [this] {
            events += 'F';
            fakeClock += frameMs[pass++];
        };
        steps.updateTick = [this] { events += 'T'; };
        runFrameLoop(steps);
    }
};

TEST(FrameLoop, TickRuleIsStrictlyMoreThanTwentyMilliseconds) {
    EXPECT_FALSE(tickDue(1020, 1000));
    EXPECT_TRUE(tickDue(1021, 1000));
    EXPECT_FALSE(tickDue(1000, 1000));
    EXPECT_FALSE(tickDue(990, 1000));  // a clock that steps back never ticks
}

TEST(FrameLoop, SlowFrameIsFollowedByExactlyOneTick) {
    LoopRecorder loop;
    loop.frameMs = {50, 50, 5};
    loop.run(1000);
    // No catch-up: 50 ms gives one tick, and the next interval starts at the time read.
    EXPECT_EQ(loop.events, "FTFTF");
    EXPECT_EQ(lastTickTime, 1100u);
}

TEST(FrameLoop, FastFramesTickOnlyAfterMoreThanTwentyMilliseconds) {
    LoopRecorder loop;
    loop.frameMs = {10, 10, 1, 10, 10, 1};
    loop.run(0);
    EXPECT_EQ(loop.events, "FFFTFFFT");
}

TEST(FrameLoop, TicksGoOnWhenTheTimerWraps) {
    LoopRecorder loop;
    loop.frameMs = {25, 25, 25, 25};
    loop.run(0xFFFFFFC0u);  // 64 ms before the wrap
    EXPECT_EQ(loop.events, "FTFTFTFT");
    EXPECT_EQ(lastTickTime, 0xFFFFFFC0u + 100u);  // wrapped to 36
}

TEST(FrameLoop, MessageThenFrameInTheSamePassAndQuitEndsBeforeDrawing) {
    LoopRecorder loop;
    loop.frameMs = {5, 5, 5};
    loop.messageWaiting = {false, true, false};
    loop.run(0);
    EXPECT_EQ(loop.events, "FMFF");
}

// A Windows timer: it advances in steps of 15.625 ms (64 a second) unless a finer period has been asked
// for and not yet given back. `trueMicros` is the real time; the timer shows it rounded down to a step.
struct SteppingTimer {
    static inline uint64_t trueMicros = 0;
    static inline uint32_t askedPeriod = 0;  // 0: none asked for
    static inline bool honoursRequests = true;
    static inline std::string requests;     // B begin, E end, with the period
    static uint32_t read() {
        const uint64_t step = askedPeriod != 0 && honoursRequests ? 1000u : 15625u;
        return static_cast<uint32_t>(trueMicros / step * step / 1000u);
    }
    static void begin(uint32_t ms) {
        requests += "B" + std::to_string(ms);
        askedPeriod = ms;
    }
    static void end(uint32_t ms) {
        requests += "E" + std::to_string(ms);
        if (askedPeriod == ms) askedPeriod = 0;
    }
};

// Ticks a second over ten seconds of 1 ms frames.
double ticksPerSecond(bool timerHonoursRequests) {
    ScopedPlatform saved;
    platform.multimediaTime = SteppingTimer::read;
    platform.beginTimerPeriod = SteppingTimer::begin;
    platform.endTimerPeriod = SteppingTimer::end;
    SteppingTimer::trueMicros = 0;
    SteppingTimer::askedPeriod = 0;
    SteppingTimer::honoursRequests = timerHonoursRequests;
    SteppingTimer::requests.clear();
    lastTickTime = 0;
    int frames = 0, ticks = 0;
    FrameLoopSteps steps;
    steps.handleMessage = [&frames] { return frames < 10000; };
    steps.drawFrame = [&frames] {
        ++frames;
        SteppingTimer::trueMicros += 1000;
    };
    steps.updateTick = [&ticks] { ++ticks; };
    runFrameLoop(steps);
    return ticks / 10.0;
}

// "More than 20 ms" on a timer of 15.625 ms steps is first seen at 31.25 ms: 32 ticks a second, and the
// tour and the planets run a third slower than meant. The loop asks for a 1 ms period, which gives
// the 47.6 a second of ticks at least 21 ms apart.
TEST(FrameLoop, TheTimerPeriodDecidesTheTickRate) {
    EXPECT_NEAR(ticksPerSecond(true), 1000.0 / 21.0, 0.5);
    EXPECT_NEAR(ticksPerSecond(false), 32.0, 0.5);
}

TEST(FrameLoop, TheFinePeriodIsAskedForOnceAndGivenBackOnceTheLoopEnds) {
    ticksPerSecond(true);
    EXPECT_EQ(SteppingTimer::requests, "B1E1");
    EXPECT_EQ(SteppingTimer::askedPeriod, 0u);

    // Asked for before the first pass, given back after the quit message.
    ScopedPlatform saved;
    platform.beginTimerPeriod = SteppingTimer::begin;
    platform.endTimerPeriod = SteppingTimer::end;
    SteppingTimer::requests.clear();
    FrameLoopSteps steps;
    steps.handleMessage = [] {
        SteppingTimer::requests += "M";
        return false;
    };
    steps.drawFrame = [] {};
    steps.updateTick = [] {};
    runFrameLoop(steps);
    EXPECT_EQ(SteppingTimer::requests, "B1ME1");
}

// A scripted run through a rest: per pass the display state its message reports (-1 no message, -2 the
// quit message). Each frame takes 15 ms and each wait for a message a minute.
std::string runThroughARest(const std::vector<int>& notices) {
    ScopedPlatform saved;
    platform.multimediaTime = readFakeClock;
    platform.beginTimerPeriod = SteppingTimer::begin;
    platform.endTimerPeriod = SteppingTimer::end;
    SteppingTimer::requests.clear();
    fakeClock = 1000;
    lastTickTime = 1000;
    displayOn = true;
    std::string events;
    size_t pass = 0;
    FrameLoopSteps steps;
    steps.handleMessage = [&] {
        const int notice = notices.at(pass++);
        if (notice == -2) return false;
        if (notice >= 0) {
            events += std::to_string(notice);
            noteDisplayState(static_cast<uint32_t>(notice));
        }
        return true;
    };
    steps.drawFrame = [&] {
        events += 'F';
        fakeClock += 15;
    };
    steps.updateTick = [&] { events += 'T'; };
    steps.waitForMessage = [&] {
        events += 'W';
        fakeClock += 60000;
    };
    runFrameLoop(steps);
    return events;
}

// While the display is off the loop only waits: no frame, no tick, and the fine timer period given back.
// When it comes back the first tick is a whole interval after the wake, not at once for the time
// rested; dimmed (2) is still seen.
TEST(FrameLoop, WhileTheDisplayIsOffNothingIsDrawnOrTickedAndTheTickClockRestartsOnWaking) {
    EXPECT_EQ(runThroughARest({-1, -1, 0, -1, -1, 1, -1, -1, -2}), "FFT0WWW1FFTF");
    EXPECT_EQ(SteppingTimer::requests, "B1E1B1E1");
    EXPECT_EQ(runThroughARest({-1, 0, -1, 2, -1, -2}), "F0WW2FFT");
    // Ended while resting: the period, already given back, is not given back twice.
    EXPECT_EQ(runThroughARest({-1, 0, -1, -2}), "F0WW");
    EXPECT_EQ(SteppingTimer::requests, "B1E1");
    displayOn = true;
}

}  // namespace
