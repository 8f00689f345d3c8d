// The program that builds the tests' precompiled header (tests/CMakeLists.txt): an executable,
// so that the header is compiled with the tests' own code-model flags.
int main() { return 0; }
