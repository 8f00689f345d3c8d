/* The fake libvlccore: the main library's companion, with nothing in it. */
int mardel_fake_core(void) { return 0; }
