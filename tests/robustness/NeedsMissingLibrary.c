/* A library that links one the tests never install next to it. */
extern int mardel_gone_function(void);
int mardel_needs_gone(void) { return mardel_gone_function(); }
