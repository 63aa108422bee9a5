#pragma once
#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

namespace pictureloader {

// The decoder is chosen by the name's extension, in any letter case: ".jpg" JPEG, ".png" PNG.
// Every function throws Failure with a message for the standard error box.

// Reads a picture file from disk; a relative name is taken from the working directory.
// A file that cannot be opened fails with "Cannot open file "<full path>". <system's reason>".
QImage LoadPictureFile(const QString& fileName);

// Decodes a picture held in memory, such as one stored as a Qt resource; the name only gives the extension.
QImage DecodePicture(const QByteArray& bytes, const QString& fileNameForExtension);

// The picture's size from its header alone, without decoding the pixels.
QSize PictureSize(const QByteArray& bytes, const QString& fileNameForExtension);

}  // namespace pictureloader
