// Every shared variable back to the value it has when the library is loaded: the one reset the game-test
// fixtures start from.
#pragma once

#include <algorithm>
#include <iterator>

#include "state/SharedState.h"

namespace velmora::testing {

inline void resetSharedState() {
    screenSize = {0, 0};
    CurscreenSize = {0, 0};
    deviceResolutionSize = {640, 1136};
    designResolutionScale = 0;
    deviceResolutionScale = 0;
    ViewResolutionSize = {640, 1136};
    GameLayerPositionX = GameLayerPositionY = 0;
    LongdeviceScaleXDiff = LongdeviceScaleYDiff = 0;
    SECOND_AFTER_AD = 0;
    isMusicOn = isSoundOn = true;
    isFirstTime = false;
    IscomeFromMS = false;
    countViewDone = 0;
    AncarPointX = AncarPointY = 0.5f;
    FairyViewOpen = FairyReturn = false;
    FairySelect = 1;
    VideoPlayAlternate = 0;
    isPlayAreaPopupOpen = false;
    selectedHair = 1;
    selectedHairRing = 0;
    MakeupEyeBall = BlushInt = EyeSedowInt = EyeLessInt = EyeBrow = FacePaint = LipInt = 0;
    std::fill(std::begin(DressupItemSelect), std::end(DressupItemSelect), 0);
}

}  // namespace velmora::testing
