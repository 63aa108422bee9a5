#pragma once
#include <QString>

// The captain's story shown by the intro window.
const QString& CaptainsStory();
