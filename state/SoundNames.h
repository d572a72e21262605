// The sound effects more than one scene plays, by the file names the sound pack has always used.
#pragma once

namespace sounds {
constexpr const char* Click = "click_btn.mp3";                  // a button, a tool icon, a category
constexpr const char* Tap = "Tap Button.mp3";                   // a thumbnail or list entry chosen
constexpr const char* PanelEntry = "Panel Entry.mp3";           // the side panel slides in
constexpr const char* PanelExit = "Panel Exit.mp3";             // the side panel slides out
constexpr const char* ListChoice = "NailPenalBottonSound.mp3";  // a choice in a list; a level done
constexpr const char* PutOn = "NailPutSound.mp3";               // an item put on
constexpr const char* Brush = "BraslateSound.mp3";              // a brush or wipe at work
constexpr const char* Ring = "RingSound.mp3";                   // an item appears
constexpr const char* BubblePop = "bubble pop.mp3";             // the menus' buttons, the setting panel
constexpr const char* PopupOpen = "pop up Window open.mp3";
constexpr const char* PopupClose = "pop up Window close.mp3";
constexpr const char* Foam = "blue mask.mp3";  // foam or colour spreading
constexpr const char* Cream = "cream.mp3";     // cream rubbed in
constexpr const char* Sparkle = "Effect.mp3";  // a light that comes on
}  // namespace sounds
