// The placeholder reporter of a program with windows: a modal critical box captioned "libvlc".
#pragma once

namespace Mardel {

// Installs the box reporter when a QApplication exists and the program installed none, so a
// window program that embeds the player shows the box instead of ending on a console line.
void InstallBoxReporterIfNone();

}  // namespace Mardel
