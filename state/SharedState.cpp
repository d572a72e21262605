/*
 * Defines the variables the scenes share, with the values they hold until launch code or a scene
 * writes them. They live as long as the process, so a scene created again finds what the last one
 * left.
 */
#include "state/SharedState.h"

// Zero until launch fills it in; before that the design factors come out as 0.
petal::Size screenSize{0, 0};
petal::Size CurscreenSize{0, 0};
petal::Size deviceResolutionSize{640, 1136};
float designResolutionScale = 0;
float deviceResolutionScale = 0;
petal::Size ViewResolutionSize{640, 1136};
float GameLayerPositionX = 0;
float GameLayerPositionY = 0;
float LongdeviceScaleXDiff = 0;
float LongdeviceScaleYDiff = 0;
int SECOND_AFTER_AD = 0;

bool isMusicOn = true;
bool isSoundOn = true;
bool isFirstTime = false;

bool IscomeFromMS = false;
int countViewDone = 0;
float AncarPointX = 0.5f;
float AncarPointY = 0.5f;
bool FairyViewOpen = false;
bool FairyReturn = false;
int FairySelect = 1;
int VideoPlayAlternate = 0;
bool isPlayAreaPopupOpen = false;

int selectedHair = 1;
int selectedHairRing = 0;
int MakeupEyeBall = 0;
int BlushInt = 0;
int EyeSedowInt = 0;
int EyeLessInt = 0;
int EyeBrow = 0;
int FacePaint = 0;
int LipInt = 0;
// The empty braces set all ten categories to 0.
int DressupItemSelect[kDressupCategoryCount] = {};

const char* const AppActivityClassName1 = VELMORA_HOST_CLASS_PATH;
const char* const AppActivityPath1 = VELMORA_HOST_CLASS_PATH;
