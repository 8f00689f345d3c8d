// The libvlc binding: loading, entry points, placeholders and helpers.
#pragma once

#include "binding/ArgcArgs.h"
#include "binding/DurationFormat.h"
#include "binding/LibraryBitness.h"
#include "binding/LibvlcEntryPoints.h"
#include "binding/LibvlcHandles.h"
#include "binding/LibvlcLoader.h"
#include "binding/LibvlcTypes.h"
#include "binding/PlaceholderReports.h"
#include "binding/PlayerWindow.h"
#include "binding/VersionNumbers.h"
#include "binding/WideText.h"
