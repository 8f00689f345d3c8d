/*
 * Answers questions about library files from file status calls and directory listings. The install
 * directory comes from an environment variable if that is set, and otherwise from the first
 * standard directory where the lookup finds a libvlc file. Failures come back as false or as empty
 * text.
 */
#include <dirent.h>
#include <sys/stat.h>

#include <cstdlib>

#include "LibraryFiles.h"

namespace Mardel::Platform {
namespace {

// The number N of a name "base.so.N", or -1 for any other name.
long SoVersionOf(const std::string& fileName, const std::string& prefix) {
  if (fileName.size() <= prefix.size() || fileName.compare(0, prefix.size(), prefix) != 0)
    return -1;
  long number = 0;
  for (std::size_t i = prefix.size(); i < fileName.size(); ++i) {
    const char c = fileName[i];
    // The limit is tested before the multiplication, so the number never passes 1000009 and cannot
    // overflow. A name such as "libvlc.so.5.6" is refused at its second dot.
    if (c < '0' || c > '9' || number > 100000) return -1;
    number = number * 10 + (c - '0');
  }
  return number;
}

}  // namespace

char PathSeparator() { return '/'; }

bool DirectoryExists(const std::string& directory) {
  struct stat info {};
  return !directory.empty() && stat(directory.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool FileExists(const std::string& path) {
  struct stat info {};
  return !path.empty() && stat(path.c_str(), &info) == 0 && !S_ISDIR(info.st_mode);
}

std::string LibraryFileIn(const std::string& directory, const std::string& baseName) {
  if (!DirectoryExists(directory)) return {};
  const std::string plain = baseName + ".so";
  // The plain name wins over any numbered one.
  if (FileExists(directory + '/' + plain)) return plain;
  DIR* listing = opendir(directory.c_str());
  if (listing == nullptr) return {};
  std::string best;
  long bestNumber = -1;
  const std::string prefix = plain + '.';
  while (const dirent* entry = readdir(listing)) {
    const std::string name = entry->d_name;
    const long number = SoVersionOf(name, prefix);
    // Numbers are compared as values, so 12 beats 5. Other names give -1, which never exceeds the
    // starting value, and a link with no target fails FileExists.
    if (number > bestNumber && FileExists(directory + '/' + name)) {
      bestNumber = number;
      best = name;
    }
  }
  closedir(listing);
  return best;
}

std::string DefaultLibraryFileName(const std::string& baseName) { return baseName + ".so"; }

std::string ReadLibvlcInstallDir() {
  const char* configured = std::getenv("MARDEL_LIBVLC_DIR");
  // A configured directory is returned without checking that it exists; an empty value counts as
  // unset.
  if (configured != nullptr && *configured != '\0') return configured;
  const std::string standard[] = {
#ifdef MARDEL_MULTIARCH
      "/usr/lib/" MARDEL_MULTIARCH,
#endif
      "/usr/lib64", "/usr/lib", "/usr/local/lib"};
  for (const std::string& directory : standard)
    if (!LibraryFileIn(directory, "libvlc").empty()) return directory;
  return {};
}

bool UsesPeLibraries() { return false; }

int ProgramBitness() { return static_cast<int>(sizeof(void*) * 8); }

}  // namespace Mardel::Platform
