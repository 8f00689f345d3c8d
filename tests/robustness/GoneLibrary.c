/* The dependency that is left out of the test's directory. */
int mardel_gone_function(void) { return 1; }
