// Reading the settings store through the table of keys::kRanges: what the game reads is always of its
// key's type and within its range. Keys the table does not list read as the store holds them.
#pragma once

#include <string>

namespace stored {

// A listed key that is missing reads as its fallback; one holding another type or a value out of range is
// logged (once for the same value) and reads as its fallback too. The store itself is left as it is.
bool readBool(const std::string& key);
int readInt(const std::string& key);
float readFloat(const std::string& key);

// The key is stored with its type and within its range (always true for keys the table does not list).
bool isValid(const std::string& key);

}  // namespace stored
