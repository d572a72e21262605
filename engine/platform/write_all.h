// Writing a whole buffer to a file descriptor, across short writes and interrupted calls.
#pragma once

#include <cstddef>

namespace petal {

// False on the first write error (errno tells which); true once all `size` bytes are written.
[[nodiscard]] bool writeAll(int fd, const void* data, std::size_t size);

}  // namespace petal
