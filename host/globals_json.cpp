// The shared variables listed once for the state dump.
#include "host/globals_json.h"

#include <iterator>
#include <vector>

#include "state/SharedState.h"

namespace host {
namespace {

// A braced list of pairs that each begin with a string becomes a JSON object, not an array of
// arrays.
nlohmann::json size(const petal::Size& s) {
    return {{"width", s.width}, {"height", s.height}};
}

}  // namespace

// Reads the variables at the moment of the call, so the result is a copy that later changes do not
// touch. A new shared variable appears in the dump only once it has a line here. Each value takes
// the JSON type that follows from its C++ type, so changing a variable's type can change the dump
// too.
nlohmann::json globalsJson() {
    nlohmann::json g;
    g["screenSize"] = size(screenSize);
    g["CurscreenSize"] = size(CurscreenSize);
    g["deviceResolutionSize"] = size(deviceResolutionSize);
    g["designResolutionScale"] = designResolutionScale;
    g["deviceResolutionScale"] = deviceResolutionScale;
    g["ViewResolutionSize"] = size(ViewResolutionSize);
    g["GameLayerPositionX"] = GameLayerPositionX;
    g["GameLayerPositionY"] = GameLayerPositionY;
    g["LongdeviceScaleXDiff"] = LongdeviceScaleXDiff;
    g["LongdeviceScaleYDiff"] = LongdeviceScaleYDiff;
    g["SECOND_AFTER_AD"] = SECOND_AFTER_AD;
    g["isMusicOn"] = isMusicOn;
    g["isSoundOn"] = isSoundOn;
    g["isFirstTime"] = isFirstTime;
    g["IscomeFromMS"] = IscomeFromMS;
    g["countViewDone"] = countViewDone;
    g["AncarPointX"] = AncarPointX;
    g["AncarPointY"] = AncarPointY;
    g["FairyViewOpen"] = FairyViewOpen;
    g["FairyReturn"] = FairyReturn;
    g["FairySelect"] = FairySelect;
    g["VideoPlayAlternate"] = VideoPlayAlternate;
    g["isPlayAreaPopupOpen"] = isPlayAreaPopupOpen;
    g["selectedHair"] = selectedHair;
    g["selectedHairRing"] = selectedHairRing;
    g["MakeupEyeBall"] = MakeupEyeBall;
    g["BlushInt"] = BlushInt;
    g["EyeSedowInt"] = EyeSedowInt;
    g["EyeLessInt"] = EyeLessInt;
    g["EyeBrow"] = EyeBrow;
    g["FacePaint"] = FacePaint;
    g["LipInt"] = LipInt;
    // Copies the whole array through a vector, so the JSON array's length follows the declaration
    // and needs no count here.
    g["DressupItemSelect"] = std::vector<int>(std::begin(DressupItemSelect), std::end(DressupItemSelect));
    g["AppActivityClassName1"] = AppActivityClassName1;
    g["AppActivityPath1"] = AppActivityPath1;
    return g;
}

}  // namespace host
