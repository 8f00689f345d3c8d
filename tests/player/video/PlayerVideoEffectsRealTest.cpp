// Video effects with the installed libvlc, seen on the screen of the test's X server.
#include <QColor>
#include <cmath>
#include <cstring>

#include "tests/player/RealPlayerFixture.h"

namespace MardelPlayerTest {
namespace {

// Plays generated clips through the installed libvlc, photographs the test's X screen and judges
// each effect from the pixels. The helpers sample a grid inside a rectangle and reduce it to a
// count, a mean or a correlation, which the tests compare with wide margins because video
// conversion shifts colours. Both tests start a clip first and then set the effects on the playing
// picture. A new setting shows only in a later frame, so they take screenshots repeatedly until
// the change appears or the time is up.
const QString kOutput = QStringLiteral(MARDEL_TEST_OUTPUT);

QString StillClip() { return SampleClip(MardelSamples::kStill640x360_10s_mkv); }

QString ColourClip() { return SampleClip(MardelSamples::kFrames640x360_10s_mkv); }

// Pixels of the area, every fourth one in both directions, that pass the test.
int CountPixels(const QImage& image, const QRect& area,
                const std::function<bool(const QColor&)>& test) {
  // The result counts samples, not pixels: a 48 by 48 square drawn unscaled gives about 12 x 12 =
  // 144 hits, well over the 20 the logo test asks for.
  int count = 0;
  for (int y = area.top(); y <= area.bottom(); y += 4)
    for (int x = area.left(); x <= area.right(); x += 4)
      if (test(image.pixelColor(x, y))) ++count;
  return count;
}

// The limits are loose because a colour that went through video conversion need not come back as
// exactly 255, 0, 0.
bool IsRed(const QColor& c) { return c.red() > 200 && c.green() < 60 && c.blue() < 60; }
bool IsBlue(const QColor& c) { return c.blue() > 200 && c.red() < 60 && c.green() < 60; }
bool IsWhite(const QColor& c) { return c.red() > 220 && c.green() > 220 && c.blue() > 220; }

// Pixels of the area whose colour differs between the two images.
int Changed(const QImage& a, const QImage& b, const QRect& area) {
  // Colours are compared exactly, so the count means something only where the picture below is
  // still. With every second pixel sampled in both directions, 10 changes stand for about 40
  // pixels.
  int changed = 0;
  for (int y = area.top(); y <= area.bottom(); y += 2)
    for (int x = area.left(); x <= area.right(); x += 2)
      if (a.pixel(x, y) != b.pixel(x, y)) ++changed;
  return changed;
}

struct Statistics {
  double saturation = 0;  // mean HSV saturation, 0..255
  double luma = 0;        // mean luma, 0..255
};

// Sums over the samples first and divides at the end. The area must not be empty: with no samples
// the means would be 0 / 0, which is NaN, and comparisons with it fail.
Statistics Measure(const QImage& image, const QRect& area) {
  Statistics s;
  int n = 0;
  for (int y = area.top(); y <= area.bottom(); y += 4)
    for (int x = area.left(); x <= area.right(); x += 4) {
      const QColor c = image.pixelColor(x, y);
      s.saturation += c.hsvSaturation();
      // The weights add up to 1, so white gives 255 and black 0.
      s.luma += 0.299 * c.red() + 0.587 * c.green() + 0.114 * c.blue();
      ++n;
    }
  s.saturation /= n;
  s.luma /= n;
  return s;
}

// How the colours of two pictures of the same scene relate: 1 when alike, -1 when every
// chroma vector points the other way (hue turned by 180 degrees).
double ChromaCorrelation(const QImage& a, const QImage& b, const QRect& area) {
  // This is the cosine between the two sets of chroma vectors, each taken as blue and red minus
  // luma. A vector (100, -50) against (-100, 50) gives both = -12500 and first = second = 12500,
  // hence -1. Two grey pictures have no chroma and would give 0 / 0.
  double both = 0, first = 0, second = 0;
  for (int y = area.top(); y <= area.bottom(); y += 4)
    for (int x = area.left(); x <= area.right(); x += 4) {
      const QColor p = a.pixelColor(x, y), q = b.pixelColor(x, y);
      const double py = 0.299 * p.red() + 0.587 * p.green() + 0.114 * p.blue();
      const double qy = 0.299 * q.red() + 0.587 * q.green() + 0.114 * q.blue();
      const double pu = p.blue() - py, pv = p.red() - py;
      const double qu = q.blue() - qy, qv = q.red() - qy;
      both += pu * qu + pv * qv;
      first += pu * pu + pv * pv;
      second += qu * qu + qv * qv;
    }
  return both / std::sqrt(first * second);
}

// An empty path tells the caller that the image could not be saved.
QString SmallPng(const QString& name, QColor colour) {
  QImage image(48, 48, QImage::Format_RGB32);
  image.fill(colour);
  const QString path = kOutput + "/" + name;
  return image.save(path) ? path : QString();
}

using RealEffects = RealPlayer;

TEST_F(RealEffects, MarqueeShowsTheRunningClockAndTheLogoAlternatesItsTwoFiles) {
  const QString red = SmallPng("logo-red.png", Qt::red);
  const QString blue = SmallPng("logo-blue.png", Qt::blue);
  ASSERT_FALSE(red.isEmpty());
  ASSERT_FALSE(blue.isEmpty());
  PlayClip(StillClip());
  // Logo at the bottom right, the clock at the top left.
  player->LogoShow({red, blue}, 10, 255, 400, true);
  player->MarqueeShow("Clock %H:%M:%S", 5, 0xFFFFFF, 40, 255, 0);

  const QRect area = Area().adjusted(2, 2, -2, -2);
  // The two quadrants keep the effects apart: white is counted only where the clock is, red and
  // blue only where the logo is.
  const QRect topLeft(area.topLeft(), area.size() / 2);
  const QRect bottomRight(area.center(), area.size() / 2);
  QImage first;
  int redSeen = 0, blueSeen = 0, clockChanges = 0, whiteMost = 0;
  // Stops as soon as both logo files and one clock change were seen. Forty shots with 150 ms
  // between them span at least 6 seconds, enough for several 400 ms logo turns and clock seconds.
  for (int shot = 0; shot < 40 && (redSeen == 0 || blueSeen == 0 || clockChanges == 0); ++shot) {
    const QImage image = Screenshot(kOutput + QString("/effects-%1.png").arg(shot));
    ASSERT_FALSE(image.isNull());
    const int red = CountPixels(image, bottomRight, IsRed);
    const int blue = CountPixels(image, bottomRight, IsBlue);
    if (red > 20) ++redSeen;
    if (blue > 20) ++blueSeen;
    whiteMost = std::max(whiteMost, CountPixels(image, topLeft, IsWhite));
    // The background is still: any change at the top left is the clock's text.
    if (first.isNull() && CountPixels(image, topLeft, IsWhite) > 30)
      first = image;
    else if (!first.isNull() && Changed(first, image, topLeft) > 10)
      ++clockChanges;
    // A condition that never holds makes this a plain pause between two shots.
    WaitFor([] { return false; }, milliseconds(150));
  }
  EXPECT_GT(redSeen, 0);
  EXPECT_GT(blueSeen, 0);
  EXPECT_GT(whiteMost, 30);
  EXPECT_GT(clockChanges, 0);
  // Nothing of either effect elsewhere.
  const QImage last = Screenshot(kOutput + "/effects-last.png");
  // Starts 40 pixels right of the centre and is 40 narrower, which leaves room for clock text
  // reaching past the middle.
  const QRect topRight(QPoint(area.center().x() + 40, area.top()), area.size() / 2 - QSize(40, 0));
  EXPECT_EQ(CountPixels(last, topRight, [](const QColor& c) { return IsRed(c) || IsWhite(c); }), 0);
}

TEST_F(RealEffects, BrightnessSaturationAndHueChangeThePicture) {
  PlayClip(ColourClip());
  const QRect area = Area().adjusted(8, 8, -8, -8);
  const QImage plain = Screenshot(kOutput + "/adjust-plain.png");
  ASSERT_FALSE(plain.isNull());
  const Statistics before = Measure(plain, area);
  // The clip must be colourful to begin with, or the drop to a fifth below would prove nothing.
  ASSERT_GT(before.saturation, 100);

  player->SetVideoAdjustEnable(true);
  player->SetVideoAdjustBrightness(1.6f);
  player->SetVideoAdjustSaturation(0.0f);
  EXPECT_FLOAT_EQ(player->GetVideoAdjustBrightness(), 1.6f);
  EXPECT_FLOAT_EQ(player->GetVideoAdjustSaturation(), 0.0f);
  QImage adjusted;
  Statistics after;
  EXPECT_TRUE(WaitFor(
      [&] {
        adjusted = Screenshot(kOutput + "/adjust-bright-grey.png");
        after = Measure(adjusted, area);
        return after.saturation < before.saturation / 5;
      },
      milliseconds(4000)))
      << before.saturation << " -> " << after.saturation;
  EXPECT_GT(after.luma, before.luma * 1.2) << before.luma << " -> " << after.luma;

  // Hue turned half round: every colour points the other way.
  player->SetVideoAdjustBrightness(1.0f);
  // Brightness and saturation go back to neutral first, since a picture without saturation has no
  // hue to compare.
  player->SetVideoAdjustSaturation(1.0f);
  // Clears an older error, so that the message read below can only come from the hue calls.
  libvlc_clearerr();
  player->SetVideoAdjustHue(180);
  EXPECT_EQ(player->GetVideoAdjustHue(), 180);
  const char* error = libvlc_errmsg();
  EXPECT_EQ(error == nullptr ? std::string() : std::string(error), "");
  double correlation = 1;
  EXPECT_TRUE(WaitFor(
      [&] {
        const QImage turned = Screenshot(kOutput + "/adjust-hue-180.png");
        correlation = ChromaCorrelation(plain, turned, area);
        return correlation < -0.5;
      },
      milliseconds(4000)))
      << correlation;

  // Switched off, the plain colours are back.
  player->SetVideoAdjustEnable(false);
  // The correlation is still below -0.5 from the hue step, so it has to cross over to pass.
  EXPECT_TRUE(WaitFor(
      [&] {
        const QImage back = Screenshot(kOutput + "/adjust-off.png");
        correlation = ChromaCorrelation(plain, back, area);
        return correlation > 0.5;
      },
      milliseconds(4000)))
      << correlation;
}

}  // namespace
}  // namespace MardelPlayerTest
