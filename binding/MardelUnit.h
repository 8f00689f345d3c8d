// The libvlc binding: loading, entry points, placeholders and helpers.
#pragma once

#include <mardel/ArgcArgs.h>
#include <mardel/DurationFormat.h>
#include <mardel/LibraryBitness.h>
#include <mardel/LibvlcEntryPoints.h>
#include <mardel/LibvlcHandles.h>
#include <mardel/LibvlcLoader.h>
#include <mardel/LibvlcTypes.h>
#include <mardel/PlaceholderReports.h>
#include <mardel/PlayerWindow.h>
#include <mardel/VersionNumbers.h>
#include <mardel/WideText.h>
