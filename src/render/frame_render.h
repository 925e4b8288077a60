#pragma once
// Drawing one frame of the scene and showing it.
#include <cstdint>

#include "geometry/celestial_body.h"

// How the front end shows what is drawn, filled once by the front end before its first frame. A
// drawable is a view's (a device context on Windows); null is the front end's own window, the drawable
// current now. By default nothing is shown: the picture stays in the drawable to be read back.
struct FramePresenter {
    void (*makeCurrent)(void* drawable);  // the rendering context onto a view's drawable (never null)
    void (*show)(void* drawable);         // what was drawn there, on the screen (a buffer swap)
};
extern FramePresenter framePresenter;
FramePresenter showNothing();

// Clears, sets the camera, draws the sky and the twelve bodies in list order (each turned by its orbit
// and spin, skipped when wholly out of view, reduced by its level-of-detail tree and lit), flushes and
// shows the window. Leaves the GL state as it found it.
void drawFrame();

// The same frame in every view of frameViews (the primary first, each into its own drawable, shown
// there), with what the scene is at this moment decided once for all of them; drawFrame itself when
// the list is empty. Views drawn into the drawable current now are shown together, once, at the end.
void drawFrameOnEveryView();

// The triangles the frames sent to the driver since the last call (a body drawn in several views counts
// in each), for the frame counter.
int64_t takeTriangleCount();

// Draws one body's visible triangles in one glBegin/glEnd block, with the body's transform already set:
// the whole-body test, one level-of-detail step and (for the planets and the Moon) the lighting pass.
void drawBody(CelestialBody* body);

// Multiplies the body's orbit and spin turns onto the current matrix, as every frame draws it: the spin
// about the body's own vertical (not for the ring), for the Moon its swing about the Earth's vertical,
// then the orbit about the Sun's.
void turnBodyAsDrawn(const CelestialBody* body);
