// Compiles nothing: the target only builds the precompiled header of the test
// executables (tests/CMakeLists.txt).
