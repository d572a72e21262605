// The native methods of the host activity that this library implements, registered by name with the
// engine's native table under the host class path (as the library would at load time).
#pragma once

// Registers soundOn, soundOff, ViewScale, resetViewScale, fulladCloseAnroid, applovinIdSet,
// bannerAdNotShow, rewardAdShowDone and rewardAdShowFailed. Registering again replaces them.
void registerNativeCallbacks();
