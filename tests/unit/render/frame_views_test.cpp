// Several monitors as one window into space: the frustum rule, and on a real offscreen OpenGL context
// (llvmpipe) the views of a primary and a neighbour drawn tile by tile against the one picture of
// their bounding box. Both pictures are saved as PNG in the build folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "gl/gl_api.h"
#include "render/frame_render.h"
#include "render/frame_views.h"
#include "render/scene_setup.h"
#include "scene/scene.h"
#include "scene/update_tick.h"
#include "settings/saver_settings.h"
#include "support/offscreen_suite.h"

namespace {

MonitorArea area(int32_t x, int32_t y, int32_t width, int32_t height) { return {x, y, x + width, y + height, false}; }

// Whether pixel (x, y) lies within one pixel of the other monitor: on the seam between the two.
bool onSeam(int x, int y, const MonitorArea& other) {
    const int dx = std::max({other.left - x, 0, x - (other.right - 1)});
    const int dy = std::max({other.top - y, 0, y - (other.bottom - 1)});
    return std::max(dx, dy) <= 1;
}

TEST(MonitorFrustum, ThePrimaryKeepsItsFrustumAndNeighboursContinueItAtItsPixelScale) {
    const float width = 1920.0f, height = 1080.0f;
    const double r = frustumHalfWidth(width, height);
    const ViewFrustum primary = monitorFrustum(width, height, area(0, 0, 1920, 1080));
    EXPECT_EQ(primary.left, -r);
    EXPECT_EQ(primary.right, r);
    EXPECT_EQ(primary.bottom, -0.75);
    EXPECT_EQ(primary.top, 0.75);

    const double s = 1.5 / 1080;  // near-plane units per pixel
    const ViewFrustum right = monitorFrustum(width, height, area(1920, 0, 1280, 1024));
    const ViewFrustum left = monitorFrustum(width, height, area(-1280, 100, 1280, 1024));
    const ViewFrustum above = monitorFrustum(width, height, area(0, -900, 1600, 900));
    EXPECT_EQ(right.left, primary.right);  // the seams meet exactly
    EXPECT_EQ(left.right, primary.left);
    EXPECT_EQ(above.bottom, primary.top);
    EXPECT_NEAR(right.right - right.left, 1280 * s, 1e-12);
    EXPECT_NEAR(right.top - right.bottom, 1024 * s, 1e-12);
    EXPECT_NEAR(right.top, 0.75, 1e-12);  // tops aligned: the same heights on both sides
    EXPECT_NEAR(left.top, 0.75 - 100 * s, 1e-12);
    EXPECT_NEAR(above.top, 0.75 + 900 * s, 1e-12);
    EXPECT_NEAR(above.right, -r + 1600 * s, 1e-12);
}

constexpr int PRIMARY_WIDTH = 320, PRIMARY_HEIGHT = 240;
constexpr int CANVAS_WIDTH = 640, CANVAS_HEIGHT = 480;

class FrameViewsOnScreen : public OffscreenSuite {
protected:
    static void SetUpTestSuite() {
        if (!openContext(CANVAS_WIDTH, CANVAS_HEIGHT)) return;
        saverSettings.ScrWidth = PRIMARY_WIDTH;
        saverSettings.ScrHeight = PRIMARY_HEIGHT;
        saverSettings.CameraSpeed = 5;
    }
    static void TearDownTestSuite() { closeContext(false); }

    // The views of `monitors` (virtual-screen pixels, the primary first) inside a drawable that shows
    // their bounding box `box`. With `whole`, one view of the whole box after a primary that draws
    // nothing but lends its matrices to the level of detail.
    static void placeViews(const std::vector<MonitorArea>& monitors, const MonitorArea& box, bool whole) {
        frameViews.count = 0;
        const auto place = [&](const MonitorArea& a) {
            addFrameView(nullptr, a.left - box.left, box.bottom - a.bottom, PRIMARY_WIDTH, PRIMARY_HEIGHT, a);
        };
        place(monitors[0]);
        if (whole) {
            frameViews.views[0].width = frameViews.views[0].height = 0;  // drawn nowhere
            place(box);
        } else {
            for (std::size_t i = 1; i < monitors.size(); ++i) place(monitors[i]);
        }
    }

    static std::vector<unsigned char> draw(int frames) {
        glDisable(GL_SCISSOR_TEST);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        for (int i = 0; i < frames; ++i) {
            scene.glowAngle = 10;  // the same turn in both pictures
            drawFrameOnEveryView();
        }
        return context->readPixels();
    }

};


// A neighbour right of, left of and above the primary, and one of another height lower down: at three
// moments of the tour, for two skies, the tiles drawn with their own frustums equal the one picture of
// the bounding box over their areas, but for pixels along a seam where a triangle edge lands on both
// sides. Elsewhere the two projections' rounding may tip a colour by one level, and now and then a
// pixel further: a one-pixel star whose centre lies on a pixel's edge, a texel or mipmap level at its
// boundary (at most 3 such pixels in any comparison over 64 skies). A wrong frustum, a view with a level
// of detail of its own or a sky that stops at a seam differ in hundreds.
TEST_F(FrameViewsOnScreen, TheTilesEqualTheOneWidePicture) {
    const MonitorArea primary = area(0, 0, PRIMARY_WIDTH, PRIMARY_HEIGHT);
    const struct {
        const char* name;
        MonitorArea neighbour;
    } layouts[] = {{"right", area(320, 0, 200, 240)},
                   {"left", area(-240, 0, 240, 240)},
                   {"above", area(0, -200, 320, 200)},
                   {"lower-right", area(320, 60, 200, 300)}};
    int seamPixels = 0, offSeamPixels = 0, tippedPixels = 0, comparedPixels = 0;
    for (const uint32_t seed : {13u, 16u}) {
        setUpScene(seed);
        for (int moment = 0; moment < 3; ++moment) {
            for (int tick = 0; tick < (moment == 0 ? 40 : 700); ++tick) updateTick();
            for (const auto& layout : layouts) {
                SCOPED_TRACE(testing::Message() << layout.name << " at moment " << moment);
                const std::vector<MonitorArea> monitors = {primary, layout.neighbour};
                MonitorArea box = primary;
                box.left = std::min(box.left, layout.neighbour.left);
                box.top = std::min(box.top, layout.neighbour.top);
                box.right = std::max(box.right, layout.neighbour.right);
                box.bottom = std::max(box.bottom, layout.neighbour.bottom);

                // The level of detail settles first: it moves one level a frame.
                placeViews(monitors, box, true);
                draw(30);
                const std::vector<unsigned char> wide = draw(1);
                placeViews(monitors, box, false);
                const std::vector<unsigned char> tiles = draw(1);
                frameViews.count = 0;
                if (moment == 1) {
                    const std::string name = std::string(ORBITARIUM_TEST_OUTPUT_DIR) + "/monitors-" + layout.name;
                    writePng(name + "-tiles.png", CANVAS_WIDTH, CANVAS_HEIGHT, tiles);
                    writePng(name + "-wide.png", CANVAS_WIDTH, CANVAS_HEIGHT, wide);
                }

                int lit = 0, tipped = 0;
                for (std::size_t m = 0; m < monitors.size(); ++m) {
                    const MonitorArea& monitor = monitors[m];
                    const MonitorArea& other = monitors[1 - m];
                    for (int y = monitor.top; y < monitor.bottom; ++y)
                        for (int x = monitor.left; x < monitor.right; ++x) {
                            const std::size_t at = 3 * (static_cast<std::size_t>(box.bottom - 1 - y) * CANVAS_WIDTH +
                                                        static_cast<std::size_t>(x - box.left));
                            ++comparedPixels;
                            if (tiles[at] + tiles[at + 1] + tiles[at + 2] > 60) ++lit;
                            if (tiles[at] == wide[at] && tiles[at + 1] == wide[at + 1] && tiles[at + 2] == wide[at + 2])
                                continue;
                            if (onSeam(x, y, other)) {
                                ++seamPixels;
                                continue;
                            }
                            ++offSeamPixels;
                            for (int c = 0; c < 3; ++c)
                                if (std::abs(tiles[at + c] - wide[at + c]) > 1) {
                                    ++tipped;
                                    break;
                                }
                        }
                }
                EXPECT_GT(lit, 0) << "nothing drawn";
                EXPECT_LE(tipped, 8) << "pixels off the seam that differ by more than one level";
                tippedPixels += tipped;
            }
        }
        releaseScene();
    }
    std::printf("tiles against the wide picture: of %d pixels, %d differ on a seam, %d elsewhere (%d of them by "
                "more than one level)\n", comparedPixels, seamPixels, offSeamPixels, tippedPixels);
    // A star centred just beyond a seam that showed on one side only would add a few pixels each.
    EXPECT_LE(seamPixels, 8) << "what crosses a seam is cut there";
}

}  // namespace
