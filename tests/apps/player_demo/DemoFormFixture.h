// The main window of the player demo against the fake libvlc.
#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QStringList>
#include <memory>
#include <string>
#include <vector>

#include "apps/player_demo/MainFormUnit.h"
#include "binding/MardelUnit.h"
#include "fake/FakeLibvlc.h"

namespace PlayerDemoTest {

using namespace MardelPlayerDemo;

class DemoForm : public ::testing::Test {
 protected:
  void SetUp() override {
    Mardel::LoadLibvlc(MardelFake::VariantDirectory("v3_0_20"));
    ASSERT_EQ(Mardel::LibvlcLoadError, "");
    fake = MardelFake::Attach();
    ASSERT_NE(fake, nullptr);
    form = std::make_unique<TMainForm>();
    form->ShowMessage = [this](const QString& text, bool error) {
      messages.push_back((error ? "error: " : "") + text);
    };
    form->show();
    Pump([] { return false; }, 20);
  }
  void TearDown() override {
    fake->Join();
    form.reset();
  }

  // Runs Qt's event loop until the condition holds or the time is up.
  template <typename Condition>
  bool Pump(Condition condition, int milliseconds = 3000) {
    QElapsedTimer timer;
    timer.start();
    while (!condition() && timer.elapsed() < milliseconds)
      QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return condition();
  }
  // The log's lines without their stamps.
  QStringList Texts() const {
    QStringList texts;
    static const QRegularExpression stamp("^\\d+ ms  ");
    for (const QString& line : form->LogLines->Lines()) texts << QString(line).remove(stamp);
    return texts;
  }
  // Plays an MRL on the fake; the media player and its event manager.
  MardelFake::Object* PlayOnFake(const QString& mrl = "/media/clip.mp4") {
    form->MrlEdit->setText(mrl);
    form->PlayClick();
    const auto players = fake->ObjectsOf("media_player");
    if (players.empty()) return nullptr;
    return players.back();
  }
  std::size_t CallCount(const std::string& name) { return fake->CallsOf(name).size(); }

  MardelFake::State* fake = nullptr;
  std::unique_ptr<TMainForm> form;
  std::vector<QString> messages;
};

}  // namespace PlayerDemoTest
