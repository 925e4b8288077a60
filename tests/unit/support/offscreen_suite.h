#pragma once
// A suite of pixel tests on one real offscreen context (EGL on Mesa), made once for the suite with the
// saver's options for a picture of its size; its tests skip where no offscreen OpenGL is to be had.
#include <gtest/gtest.h>

#include "render/frame_views.h"
#include "settings/saver_settings.h"
#include "support/offscreen_context.h"
#include "support/release_scene.h"

class OffscreenSuite : public ::testing::Test {
protected:
    // Makes the context and sets the options for a width x height picture; false when there is none.
    static bool openContext(int width, int height) {
        context = new OffscreenContext;
        saverSettings = SaverSettings{};
        saverSettings.ScrWidth = static_cast<float>(width);
        saverSettings.ScrHeight = static_cast<float>(height);
        ready = context->create(width, height);
        return ready;
    }
    // Frees the scene the suite set up (when it did), the context and the options.
    static void closeContext(bool sceneSetUp) {
        if (ready && sceneSetUp) releaseScene();
        ready = false;
        delete context;
        context = nullptr;
        saverSettings = SaverSettings{};
        frameViews = FrameViews{};
    }
    void SetUp() override {
        if (!ready) GTEST_SKIP() << "no offscreen OpenGL here: " << context->error();
    }

    inline static OffscreenContext* context = nullptr;
    inline static bool ready = false;
};
