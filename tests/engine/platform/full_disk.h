// A full disk for one scope: every write that would take a file past `bytes` fails (EFBIG, the signal it
// would raise is ignored), in every thread of the process and in the processes it starts.
#pragma once

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

namespace petal::testing {

class FullDisk {
public:
    explicit FullDisk(rlim_t bytes = 0) {
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        EXPECT_EQ(sigaction(SIGXFSZ, &ignore, &previousAction_), 0);
        EXPECT_EQ(getrlimit(RLIMIT_FSIZE, &previousLimit_), 0);
        rlimit full = previousLimit_;
        full.rlim_cur = bytes;
        EXPECT_EQ(setrlimit(RLIMIT_FSIZE, &full), 0);
    }
    ~FullDisk() {
        setrlimit(RLIMIT_FSIZE, &previousLimit_);
        sigaction(SIGXFSZ, &previousAction_, nullptr);
    }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

private:
    struct sigaction previousAction_ {};
    rlimit previousLimit_{};
};

}  // namespace petal::testing
