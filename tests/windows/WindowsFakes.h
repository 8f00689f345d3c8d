// Windows paths of the fake libvlc DLLs and scratch directories for the Windows tests.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace MardelTest {

// The Windows form of a path of this machine's file system, which Wine shows as drive Z:.
inline std::string WindowsPath(std::string path) {
  for (char& c : path)
    if (c == '/') c = '\\';
  return path.size() > 1 && path[1] == ':' ? path : "Z:" + path;
}

// The directory of a fake variant, such as "v3_0_20" or "x64".
inline std::string FakeDll(const std::string& variant) {
  return WindowsPath(std::string(MARDEL_FAKE_ROOT) + "/" + variant);
}

// The full path of the file that a module was loaded from.
inline std::string ModulePath(void* module) {
  char path[MAX_PATH] = {};
  GetModuleFileNameA(static_cast<HMODULE>(module), path, MAX_PATH);
  return path;
}

// A new empty directory, removed with its files at the end.
class ScratchDirectory {
 public:
  ScratchDirectory() {
    static int count = 0;
    char base[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, base);
    path_ = std::string(base) + "mardel-" + std::to_string(GetCurrentProcessId()) + "-" +
            std::to_string(++count);
    CreateDirectoryA(path_.c_str(), nullptr);
  }
  ~ScratchDirectory() {
    for (const std::string& file : files_) DeleteFileA(file.c_str());
    RemoveDirectoryA(path_.c_str());
  }
  ScratchDirectory(const ScratchDirectory&) = delete;
  ScratchDirectory& operator=(const ScratchDirectory&) = delete;

  const std::string& Path() const { return path_; }
  // Copies a file of a fake variant into the directory.
  std::string Copy(const std::string& variant, const std::string& file) {
    const std::string target = path_ + "\\" + file;
    CopyFileA((FakeDll(variant) + "\\" + file).c_str(), target.c_str(), FALSE);
    files_.push_back(target);
    return target;
  }
  // Writes a file of the bytes given.
  std::string Write(const std::string& file, const std::string& bytes) {
    const std::string target = path_ + "\\" + file;
    HANDLE handle = CreateFileA(target.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    DWORD written = 0;
    WriteFile(handle, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(handle);
    files_.push_back(target);
    return target;
  }

 private:
  std::string path_;
  std::vector<std::string> files_;
};

}  // namespace MardelTest
