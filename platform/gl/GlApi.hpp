#pragma once
// The GL entry points the renderer uses: the OpenGL ES 3 / WebGL2 subset. The desktop reaches
// them through libepoxy on a GL 3.3 core context; the browser through emscripten's GLES3 header.
#if defined(__EMSCRIPTEN__)
#include <GLES3/gl3.h>
#define BALL_ISLE_GLES 1
#else
#include <epoxy/gl.h>
#define BALL_ISLE_GLES 0
#endif
