/*
 * Runs two separate probe programs against the fake DLL v1_0_5 and checks how each one reports
 * that libvlc_media_new_path needs libvlc 1.1.0. The console probe is read through a pipe and has
 * to end with a nonzero status. The window probe leaves a description of its message box in a
 * report file, which the test reads once that process has ended.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "WindowsFakes.h"

namespace {

using MardelTest::FakeDll;
using MardelTest::WindowsPath;

// Runs a program to its end and gives its exit code.
DWORD RunToEnd(const std::string& commandLine) {
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  // CreateProcessA takes a non-const command line, so it gets a mutable copy.
  std::string line = commandLine;
  if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                      &process))
    return 0xFFFFFFFF;
  // If the minute runs out, the exit code reads as STILL_ACTIVE (259), which still fails a check
  // for 0.
  WaitForSingleObject(process.hProcess, 60000);
  DWORD code = 0xFFFFFFFF;
  GetExitCodeProcess(process.hProcess, &code);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return code;
}

TEST(WindowsPlaceholder, ConsoleProgramWritesOneLineAndEnds) {
  const std::string command =
      "\"" + WindowsPath(MARDEL_PLACEHOLDER_PROBE) + "\" \"" + FakeDll("v1_0_5") + "\"";
  // _popen goes through cmd, which strips the first and last quote here; the extra outer pair is
  // used up, so both paths stay quoted.
  FILE* pipe = _popen(("\"" + command + "\"").c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string output;
  char buffer[256];
  while (std::fgets(buffer, sizeof buffer, pipe)) output += buffer;
  const int status = _pclose(pipe);
  // The pipe is read in text mode, so the line ends in a plain line feed.
  EXPECT_EQ(output, "libvlc_media_new_path require libvlc 1.1.0\n");
  EXPECT_NE(status, 0);
}

TEST(WindowsPlaceholder, WindowProgramShowsAnErrorBoxCaptionedLibvlc) {
  MardelTest::ScratchDirectory dir;
  const std::string reportFile = dir.Path() + "\\report.txt";
  const DWORD code = RunToEnd("\"" + WindowsPath(MARDEL_MESSAGE_BOX_PROBE) + "\" \"" +
                              FakeDll("v1_0_5") + "\" \"" + reportFile + "\"");
  std::ifstream file(reportFile);
  std::stringstream report;
  report << file.rdbuf();
  // Windows refuses to delete the report while this stream holds it open.
  file.close();
  DeleteFileA(reportFile.c_str());
  EXPECT_EQ(code, 0u);
  EXPECT_EQ(report.str(),
            "text=libvlc_media_new_path require libvlc 1.1.0\n"
            "owner=none\n"
            "button=1 OK\n"
            "buttons=1\n"
            "icon=error\n"
            "returned=nil\n");
}

}  // namespace
