// Where the memory benchmarks run: their own X server, Qt on xcb and a shown window at
// (40, 40) for the players and windows of their cycles.
#pragma once

#include <QApplication>
#include <QCoreApplication>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "bench/XvfbServer.h"

class BenchStage {
 public:
  // initThreads makes Xlib thread-safe before Qt opens the display.
  BenchStage(char** argv, void (*initThreads)(), int width, int height) {
    if (!server_.Started()) {
      std::fprintf(stderr, "Xvfb did not start\n");
      return;
    }
    ::setenv("QT_QPA_PLATFORM", "xcb", 1);
    initThreads();
    application_ = std::make_unique<QApplication>(argc_, argv);
    window_ = std::make_unique<QWidget>();
    window_->setGeometry(40, 40, width, height);
    window_->show();
    QCoreApplication::processEvents();
  }
  ~BenchStage() {
    window_.reset();
    application_.reset();
  }
  BenchStage(const BenchStage&) = delete;
  BenchStage& operator=(const BenchStage&) = delete;

  bool Started() const { return window_ != nullptr; }
  QWidget& Window() { return *window_; }

 private:
  XvfbServer server_;
  int argc_ = 1;
  std::unique_ptr<QApplication> application_;
  std::unique_ptr<QWidget> window_;
};
