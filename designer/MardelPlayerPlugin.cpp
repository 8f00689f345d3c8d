/*
 * Describes the player widget to Qt Designer and makes the instances placed on a form. Designer
 * reads the texts, icon and XML from here and asks createWidget for each widget. The class named
 * by name(), the one in the XML and the one createWidget makes must agree, or Designer cannot
 * match a form's widget to this plugin.
 */
#include "designer/MardelPlayerPlugin.h"

#include <mardel/MardelPlayerUnit.h>

#include <QIcon>
#include <QPainter>
#include <QPixmap>

namespace Mardel {

TMardelPlayerPlugin::TMardelPlayerPlugin(QObject* parent) : QObject(parent) {}

QString TMardelPlayerPlugin::name() const { return QStringLiteral("Mardel::TMardelPlayer"); }

QString TMardelPlayerPlugin::group() const { return QStringLiteral("Mardel"); }

QString TMardelPlayerPlugin::toolTip() const {
  return QStringLiteral("Media player panel that plays through libvlc");
}

QString TMardelPlayerPlugin::whatsThis() const {
  return QStringLiteral(
      "A black panel inside which libvlc draws the video. libvlc is loaded at the first play "
      "request, never while designing.");
}

// In angle brackets: uic writes a global include, as programs include the installed header.
QString TMardelPlayerPlugin::includeFile() const {
  return QStringLiteral("<mardel/MardelPlayerUnit.h>");
}

QIcon TMardelPlayerPlugin::icon() const {
  // A black screen with a white play mark.
  QPixmap pixmap(32, 32);
  pixmap.fill(Qt::black);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setBrush(Qt::white);
  painter.setPen(Qt::NoPen);
  // A triangle with its upright edge at x 11 from y 8 to 24 and its tip at x 24, y 16, halfway
  // down that edge.
  const QPointF mark[] = {{11, 8}, {11, 24}, {24, 16}};
  painter.drawPolygon(mark, 3);
  return QIcon(pixmap);
}

// With false, Designer does not let other widgets be dropped into the player.
bool TMardelPlayerPlugin::isContainer() const { return false; }

QWidget* TMardelPlayerPlugin::createWidget(QWidget* parent) {
  return new TMardelPlayer(parent, true);
}

bool TMardelPlayerPlugin::isInitialized() const { return FInitialized; }

// Needs nothing from the form editor, so it only records that the call came.
void TMardelPlayerPlugin::initialize(QDesignerFormEditorInterface*) { FInitialized = true; }

QString TMardelPlayerPlugin::domXml() const {
  // The geometry gives a newly dropped player its starting size, 320 by 240; the name is the base
  // for its object name.
  return QStringLiteral(
      "<ui language=\"c++\">\n"
      " <widget class=\"Mardel::TMardelPlayer\" name=\"player\">\n"
      "  <property name=\"geometry\">\n"
      "   <rect><x>0</x><y>0</y><width>320</width><height>240</height></rect>\n"
      "  </property>\n"
      " </widget>\n"
      "</ui>\n");
}

}  // namespace Mardel
