/* Preloaded in leak-checking runs only: libraries stay loaded at dlclose, so that the stacks
 * of allocations made by libvlc's plugins still name the plugin when the leak report is made
 * at exit, and the suppression file can match them. */
int dlclose(void* handle) {
  (void)handle;
  return 0;
}
