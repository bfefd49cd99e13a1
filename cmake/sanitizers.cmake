# TAVRIN_SANITIZE=ON builds every target with AddressSanitizer and UndefinedBehaviorSanitizer.
# Undefined behaviour stops the program like a memory error does, so a test that meets it fails
# instead of printing a warning and passing.
option(TAVRIN_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)

if(TAVRIN_SANITIZE)
  set(TAVRIN_SANITIZER_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_compile_options(${TAVRIN_SANITIZER_FLAGS})
  # A sanitized build finds faults, it is not timed: -O1 (which AddressSanitizer's authors advise)
  # and line tables only, all a report names, compile the suite about a third faster than -O2 -g.
  # They come after the build type's -O2 -g, and the last of each wins.
  add_compile_options(-O1 -g1)
  add_link_options(${TAVRIN_SANITIZER_FLAGS})
endif()
