// The translation unit that precompiles GoogleTest's header for the test programs
// (tests/CMakeLists.txt); it holds nothing of its own.
