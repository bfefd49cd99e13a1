#pragma once

// TAVRIN_ADDRESS_SANITIZER is defined in a build with AddressSanitizer (gcc and clang name it
// differently). Such a build keeps its own heap and reserves terabytes of address space, so a
// memory cap or a heap count of the system's does not apply to it.
#if defined(__SANITIZE_ADDRESS__)
#define TAVRIN_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TAVRIN_ADDRESS_SANITIZER 1
#endif
#endif
