#pragma once
#include <QString>

namespace toolkit {

// Where each file the game reads is found: every path to one is made here, by one of these two lookups.

// A plain name, opened relative to the process's working folder, which is the program's folder only when the game
// is started from there: the map, the music, the intro's and the question's pictures.
QString WorkingFolderFile(const QString& name);

// A name in the program's folder, wherever the game is started from: the font, the sound library, the crosses. The
// folder is ProgramFolder once the map window's creation has set it, and before that (the font is registered one step
// earlier) the executable's folder that it is set from.
QString ProgramFolderFile(const QString& name);

}  // namespace toolkit
