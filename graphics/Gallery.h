// The photos she kept from the photo shoot: copies of the photo in the writable directory's "Gallery"
// folder, under dated names that never replace an earlier one, read back newest first by the gallery.
#pragma once

#include <string>
#include <vector>

namespace gallery {

// Writable directory + "/Gallery".
std::string folder();

// Keeps a copy of the photo shoot's photo; the new file, or "" (with one log line) when there is no photo
// or it cannot be written.
std::string keepPhoto();

// The kept photos, newest first (files of other names in the folder are not photos of the gallery).
std::vector<std::string> keptPhotos();

}  // namespace gallery
