# Tests that the Windows build leaves out until they are made portable, each with what ties it to
# Linux. Every test program of the Windows build gets this gtest filter.
set(TAVRIN_WINDOWS_LINUX_ONLY
  # Looks for the file's path with '/' separators in an error text that has '\\' ones.
  PictureFaults/CharaFileBetweenAttempts.*
)
list(JOIN TAVRIN_WINDOWS_LINUX_ONLY ":" TAVRIN_WINDOWS_TEST_FILTER)
set(TAVRIN_WINDOWS_TEST_FILTER "-${TAVRIN_WINDOWS_TEST_FILTER}")
