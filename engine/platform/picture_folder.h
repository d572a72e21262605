// Keeping a copy of an image in the user's pictures folder on the desktop: where that folder is, and a copy
// under a dated name that never replaces an earlier one and is never seen half written.
#pragma once

#include <ctime>
#include <string>

namespace petal {

// $XDG_PICTURES_DIR, else $HOME/Pictures; "" when neither is set.
std::string userPicturesFolder();

struct KeptCopy {
    std::string path;   // the new file; "" when nothing was kept
    std::string error;  // why not, when path is ""
};

// Copies `source` into `folder` (made when missing) as "<stem>-YYYYMMDD-HHMMSS.png" in local time of `now`,
// or "<stem>-YYYYMMDD-HHMMSS-2.png" and so on when that name is taken.
KeptCopy keepDatedCopy(const std::string& source, const std::string& folder, const std::string& stem,
                       std::time_t now);

// Deletes the hidden partial copies (".<stem>.XXXXXX") that copies killed halfway left in `folder`, while
// no copy is being made; returns how many it deleted.
int removeStaleCopies(const std::string& folder, const std::string& stem);

}  // namespace petal
