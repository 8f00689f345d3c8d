// Qt's settings of a test program (the file dialogs' history, for one) in a folder of its own
// for the run, so that runs neither read nor leave anything in the user's settings.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <string>

class PrivateConfig {
 public:
  PrivateConfig() {
    char folder[] = "/tmp/mardel-test-config-XXXXXX";
    if (::mkdtemp(folder) == nullptr) return;
    folder_ = folder;
    ::setenv("XDG_CONFIG_HOME", folder, 1);
  }
  ~PrivateConfig() {
    std::error_code ignored;
    if (!folder_.empty()) std::filesystem::remove_all(folder_, ignored);
  }
  PrivateConfig(const PrivateConfig&) = delete;
  PrivateConfig& operator=(const PrivateConfig&) = delete;

 private:
  std::string folder_;
};
