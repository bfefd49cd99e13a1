// The PNG reader and writer for the Windows build, from the same stb headers the Linux build's
// library is made of. File names are UTF-8, opened with the wide calls.
#define STBI_WINDOWS_UTF8
#define STBIW_WINDOWS_UTF8
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image.h>
#include <stb_image_write.h>
