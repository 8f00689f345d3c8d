// Media track records and meta texts as libvlc 3.0's own headers lay them out, for the fake.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "binding/LibvlcTypes.h"

namespace MardelMediaTest {

struct TrackRecord {
  int type;  // libvlc_track_type_t
  int id;
  std::string codec;  // four characters
  std::string language;
  std::string description;
  unsigned width = 0, height = 0, rateNum = 0, rateDen = 0;
};

// The records, living until the process ends.
Mardel::libvlc_media_track_t** MakeTracks(const std::vector<TrackRecord>& tracks);
// A track description list of libvlc's, with its "Disable" entry first, as libvlc gives it.
Mardel::libvlc_track_description_t* MakeDescriptions(const std::vector<int>& ids);

}  // namespace MardelMediaTest
