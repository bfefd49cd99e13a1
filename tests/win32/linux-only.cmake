# Tests that the Windows build leaves out, each for a reason of the test's own rather than of the
# code it tests. The Windows run (scripts/test-windows) passes this gtest filter to every program.
set(TAVRIN_WINDOWS_LINUX_ONLY
  # Compares the folder the form remembers with the POSIX spelling of the build folder.
  Form.CreationSetsUpTheWindowAndTheObjects
  # Looks for the file's path with '/' separators in an error text that has '\\' ones.
  PictureFaults/CharaFileBetweenAttempts.*
  # Expects standard output to end lines with LF alone; Windows' text mode writes CR LF.
  Runner.TraceFileHoldsWhatStandardOutputWouldAndStandardInputReadsTheScript
  # GoogleTest's death test spins under Wine before it starts the child process.
  DdidexDeathTest.*
)
list(JOIN TAVRIN_WINDOWS_LINUX_ONLY ":" TAVRIN_WINDOWS_TEST_FILTER)
set(TAVRIN_WINDOWS_TEST_FILTER "-${TAVRIN_WINDOWS_TEST_FILTER}")
