// Process-wide variables through which the scenes hand data to one another. Every scene is created without
// arguments, so whatever one level makes for a later one travels here, in the settings store or in the saved
// images. Everything runs on the game thread; nothing here is locked.
#pragma once

#include "engine/base/geometry.h"

// Screen adaptation, written once at launch.
extern petal::Size screenSize;            // design frame: (640, 1136) portrait, (1136, 640) landscape
extern petal::Size CurscreenSize;         // window size in pixels at launch
extern petal::Size deviceResolutionSize;  // copy of the window size, used by the launch computation only
extern float designResolutionScale;       // 640 / 1136
extern float deviceResolutionScale;       // window width / height
extern petal::Size ViewResolutionSize;    // the whole visible screen in design units
extern float GameLayerPositionX;          // offset of the centred design frame on wide screens
extern float GameLayerPositionY;          // offset of the centred design frame on tall screens
extern float LongdeviceScaleXDiff;        // 35 or 0: inward margin of left/right-pinned items
extern float LongdeviceScaleYDiff;        // 35 or 0: inward margin of top/bottom-pinned items
extern int SECOND_AFTER_AD;               // seconds between interstitials, kept in the store for the host

// Audio switches.
extern bool isMusicOn;
extern bool isSoundOn;
extern bool isFirstTime;  // the title music has been started in this process

// Navigation and progress.
extern bool IscomeFromMS;  // the level map was entered from the main screen
extern int countViewDone;  // activities finished with Next since the rate popup last appeared
extern float AncarPointX;  // normalised point the level map zooms into and out of
extern float AncarPointY;
extern bool FairyViewOpen;        // dress-up entered as level 6 (wings offered) rather than 7
extern bool FairyReturn;          // the wings decoration has returned to the dress-up
extern int FairySelect;           // chosen wings design
extern int VideoPlayAlternate;    // which interstitial network the next loading screen asks
extern bool isPlayAreaPopupOpen;  // a scene's own popup is open; the setting panel ignores touches

// Results carried from one activity to the next.
extern int selectedHair;
extern int selectedHairRing;
extern int MakeupEyeBall;
extern int BlushInt;
extern int EyeSedowInt;
extern int EyeLessInt;
extern int EyeBrow;
extern int FacePaint;
extern int LipInt;
constexpr int kDressupCategoryCount = 10;
extern int DressupItemSelect[kDressupCategoryCount];

// JNI class path of the host activity (a build setting): the ad calls use the first, the other host calls
// the second.
extern const char* const AppActivityClassName1;
extern const char* const AppActivityPath1;
