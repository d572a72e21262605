/*
 * Turns a finish state into the word that the simulated network logs and takes as a setting value.
 */
#include "plugins/video_ads.h"

namespace velmora::plugins {

const char* toString(FinishState state) {
    switch (state) {
        case FinishState::Error:
            return "error";
        case FinishState::Skipped:
            return "skipped";
        case FinishState::Completed:
            return "completed";
    }
    return "error";
}

}  // namespace velmora::plugins
