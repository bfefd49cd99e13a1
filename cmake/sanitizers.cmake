# TAVRIN_SANITIZE=ON builds every target with AddressSanitizer and UndefinedBehaviorSanitizer.
# Undefined behaviour stops the program like a memory error does, so a test that meets it fails
# instead of printing a warning and passing.
option(TAVRIN_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)

if(TAVRIN_SANITIZE)
  set(TAVRIN_SANITIZER_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_compile_options(${TAVRIN_SANITIZER_FLAGS})
  add_link_options(${TAVRIN_SANITIZER_FLAGS})
endif()
