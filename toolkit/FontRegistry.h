#pragma once
#include <QString>

namespace toolkit {

// Adds (add true) or removes a font file of the executable's folder for this run; true means success.
// Adding where no plain file is (nothing, or a folder) does nothing and succeeds; removal tells every window either
// way.
bool RegisterFontFile(const QString& fileName, bool add);

}  // namespace toolkit
