// The desktop links Debian's compiled stb library; the browser build has no such library, so
// the implementations the renderer uses are compiled here for it alone.
#if defined(__EMSCRIPTEN__)
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>
#include <stb/stb_truetype.h>
#endif
