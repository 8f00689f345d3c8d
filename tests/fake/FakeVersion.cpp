// The version text of one fake variant, the one part of the fake that its variants build apart.
namespace MardelFake {

const char* VariantVersion() {
#ifdef FAKE_VERSION_NIL
  return nullptr;
#else
  return FAKE_VERSION;
#endif
}

}  // namespace MardelFake
