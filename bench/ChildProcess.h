// Benchmarks that run each side as a process of its own: the child's output, and the CPU
// time of a process (the child, the X server) over a run.
#pragma once

#include <dirent.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

namespace MardelBench {

// utime + stime of the process (with its waited-for children when children is set), in
// seconds; -1 when it cannot be read.
inline double CpuSeconds(pid_t pid, bool children = false) {
  std::ifstream file("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  const std::size_t end = text.rfind(')');
  if (end == std::string::npos) return -1;
  std::istringstream fields(text.substr(end + 2));
  std::string field;
  unsigned long long ticks = 0;
  for (int i = 3; i <= 17 && fields >> field; ++i)
    if (i == 14 || i == 15 || (children && (i == 16 || i == 17))) ticks += std::stoull(field);
  return static_cast<double>(ticks) / static_cast<double>(::sysconf(_SC_CLK_TCK));
}

// The process named (as in /proc/<pid>/stat) whose parent is this program; -1 when none.
inline pid_t ChildNamed(const std::string& name) {
  pid_t found = -1;
  if (DIR* proc = ::opendir("/proc")) {
    while (dirent* entry = ::readdir(proc)) {
      const pid_t pid = std::atoi(entry->d_name);
      if (pid <= 0) continue;
      std::ifstream file(std::string("/proc/") + entry->d_name + "/stat");
      std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
      const std::size_t end = text.rfind(')');
      if (end == std::string::npos || text.find("(" + name + ")") == std::string::npos) continue;
      std::istringstream fields(text.substr(end + 2));
      std::string state;
      pid_t parent = 0;
      fields >> state >> parent;
      if (parent == ::getpid()) found = pid;
    }
    ::closedir(proc);
  }
  return found;
}

// The standard output of the shell command (its standard error discarded unless the command
// redirects it), or empty when it cannot start; its wait status into status when given.
inline std::string Output(const std::string& command, int* status = nullptr) {
  std::string out;
  FILE* pipe = ::popen((command + " 2>/dev/null").c_str(), "r");
  if (pipe == nullptr) return out;
  char buffer[4096];
  while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
  const int code = ::pclose(pipe);
  if (status != nullptr) *status = code;
  return out;
}

// The number after "key=" in a line of "key=value" words; -1 when the key is missing.
inline double Field(const std::string& line, const std::string& key) {
  std::size_t at = line.rfind(key + "=", 0) == 0 ? 0 : line.find(" " + key + "=");
  if (at == std::string::npos) return -1;
  if (at > 0 || line[0] == ' ') ++at;
  return std::atof(line.c_str() + at + key.size() + 1);
}

// The shell-quoted text.
inline std::string Quoted(const std::string& text) { return "'" + text + "'"; }

}  // namespace MardelBench
