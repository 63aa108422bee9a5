#pragma once
#include <QString>

// The pictures compiled into the program, by the resource path each window loads.
namespace pictures {

extern const QString Chest;            // the win animation
extern const QString Go;               // the intro's Go buttons at rest
extern const QString IntroBackground;  // behind the intro's panels
extern const QString Parchment;        // the message window's ground
extern const QString Pirate;           // the walking pirate
extern const QString Seal;             // the captain's seal under the story
extern const QString Skull;            // beside the death message

}  // namespace pictures
