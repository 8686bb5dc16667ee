#pragma once
// The GL context the game draws with, asked of SDL before a window is made: 3.3 core (the
// renderer's shaders are written in the subset WebGL2 shares), double-buffered, a 24-bit depth
// buffer and 8 stencil bits for the interface's masks. The window, the benchmarks, the picture
// tools and the render tests all ask through this, so they draw on the same kind of context.
#include <SDL.h>

namespace platform::sdl {

inline void RequestGameGlAttributes() {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
}

}  // namespace platform::sdl
