// A Wayland compositor of the test's own: weston's headless backend with the pixman renderer
// (no GPU), on a socket of its own inside a private runtime folder, stopped at scope exit.
#pragma once

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

class WestonServer {
 public:
  // Starts weston and waits for its socket; Started() tells whether it came up. With gl the
  // compositor renders with OpenGL (Mesa's software rasteriser here), which lets its clients
  // draw with OpenGL too (Qt Quick, QVideoWidget); else with pixman.
  explicit WestonServer(int width = 1024, int height = 768, bool gl = false) {
    char folder[] = "/tmp/mardel-weston-XXXXXX";  // mkdtemp makes it mode 0700
    if (::mkdtemp(folder) == nullptr) return;
    runtimeDir_ = folder;
    socket_ = "mardel-" + std::to_string(::getpid());
    const std::string log = runtimeDir_ + "/weston.log";
    const std::string size = "--width=" + std::to_string(width);
    const std::string lines = "--height=" + std::to_string(height);
    const std::string socketArg = "--socket=" + socket_;
    pid_ = ::fork();
    if (pid_ == 0) {
      // The compositor ends with its program.
      ::prctl(PR_SET_PDEATHSIG, SIGTERM);
      const int out = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      if (out >= 0) {
        ::dup2(out, 1);
        ::dup2(out, 2);
      }
      ::setenv("XDG_RUNTIME_DIR", runtimeDir_.c_str(), 1);
      ::unsetenv("WAYLAND_DISPLAY");
      ::unsetenv("DISPLAY");
      ::execlp("weston", "weston", "--backend=headless-backend.so",
               gl ? "--use-gl" : "--use-pixman", size.c_str(), lines.c_str(), socketArg.c_str(),
               "--debug", "--idle-time=0", static_cast<char*>(nullptr));
      ::_exit(127);
    }
    if (pid_ < 0) return;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    const std::string path = runtimeDir_ + "/" + socket_;
    struct stat info {};
    while (std::chrono::steady_clock::now() < end) {
      if (::stat(path.c_str(), &info) == 0 && S_ISSOCK(info.st_mode)) {
        started_ = true;
        break;
      }
      if (::waitpid(pid_, nullptr, WNOHANG) == pid_) {
        pid_ = -1;
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  }
  ~WestonServer() {
    if (pid_ > 0) {
      ::kill(pid_, SIGTERM);
      ::waitpid(pid_, nullptr, 0);
    }
    if (!runtimeDir_.empty()) RemoveFolder(runtimeDir_);
  }
  WestonServer(const WestonServer&) = delete;
  WestonServer& operator=(const WestonServer&) = delete;

  bool Started() const { return started_; }
  pid_t Pid() const { return pid_; }
  const std::string& Socket() const { return socket_; }
  const std::string& RuntimeDir() const { return runtimeDir_; }
  // What the compositor wrote, for messages when something does not show.
  std::string Log() const { return ReadFile(runtimeDir_ + "/weston.log"); }

  // The variables that put a Qt program on this compositor.
  std::vector<std::string> ClientEnvironment() const {
    return {"XDG_RUNTIME_DIR=" + runtimeDir_, "WAYLAND_DISPLAY=" + socket_,
            "QT_QPA_PLATFORM=wayland", "DISPLAY="};
  }

  // The whole screen as a PNG at the path, through weston-screenshooter (which --debug allows
  // and which writes into its current folder); false when it failed.
  bool Screenshot(const std::string& path) const {
    const std::string folder = runtimeDir_ + "/shot";
    RemoveFolder(folder);
    if (::mkdir(folder.c_str(), 0700) != 0) return false;
    std::vector<std::string> env = {"XDG_RUNTIME_DIR=" + runtimeDir_, "WAYLAND_DISPLAY=" + socket_};
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    char name[] = "weston-screenshooter";
    char* argv[] = {name, nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    const bool spawned = posix_spawnp(&pid, name, &actions, nullptr, argv, envp.data()) == 0;
    posix_spawn_file_actions_destroy(&actions);
    if (!spawned) return false;
    int status = 0;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    bool ended = false;
    while (!ended && std::chrono::steady_clock::now() < end) {
      ended = ::waitpid(pid, &status, WNOHANG) == pid;
      if (!ended) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (!ended) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, nullptr, 0);
      return false;
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return false;
    std::string shot;
    if (DIR* dir = ::opendir(folder.c_str())) {
      while (dirent* entry = ::readdir(dir)) {
        const std::string file = entry->d_name;
        if (file.size() > 4 && file.compare(file.size() - 4, 4, ".png") == 0) shot = file;
      }
      ::closedir(dir);
    }
    if (shot.empty()) return false;
    return std::rename((folder + "/" + shot).c_str(), path.c_str()) == 0;
  }

 private:
  static std::string ReadFile(const std::string& path) {
    std::string text;
    if (FILE* file = std::fopen(path.c_str(), "r")) {
      char buffer[4096];
      while (std::size_t n = std::fread(buffer, 1, sizeof buffer, file)) text.append(buffer, n);
      std::fclose(file);
    }
    return text;
  }
  // Removes the folder and the files in it (the compositor makes no deeper folders).
  static void RemoveFolder(const std::string& folder) {
    if (DIR* dir = ::opendir(folder.c_str())) {
      while (dirent* entry = ::readdir(dir)) {
        const std::string file = entry->d_name;
        if (file == "." || file == "..") continue;
        const std::string path = folder + "/" + file;
        struct stat info {};
        if (::lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode))
          RemoveFolder(path);
        else
          ::unlink(path.c_str());
      }
      ::closedir(dir);
    }
    ::rmdir(folder.c_str());
  }

  pid_t pid_ = -1;
  bool started_ = false;
  std::string runtimeDir_;
  std::string socket_;
};
