// The PNG decoder's implementation, built with the fuzzing instrumentation.
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>
