#pragma once
#include <QString>
#include <QStringList>

#include "toolkit/GameFiles.h"

// The picture files the windows' create handlers load from the working directory, named once for the handlers and
// for the start-up work that decodes them beforehand.
inline const QString kMapPicture = QStringLiteral("map.jpg");
inline const QString kPalmPicture = QStringLiteral("Palm.jpg");
inline const QString kParchmentPicture = QStringLiteral("Fon.jpg");  // the story's and the question's background

// In the order the create handlers load them: map, intro, question.
inline QStringList StartPictures() {
  return {toolkit::WorkingFolderFile(kMapPicture), toolkit::WorkingFolderFile(kPalmPicture),
          toolkit::WorkingFolderFile(kParchmentPicture)};
}
