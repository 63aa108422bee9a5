#pragma once
#include <QByteArray>
#include <vector>

namespace toolkit {

// The delay of every image of a GIF in milliseconds, in file order; a delay of 0 or none at all counts as 100 ms.
// Qt's reader reports a frame without a graphic control block with the delay of the frame before, hence this walk.
std::vector<int> GifFrameDelays(const QByteArray& gif);

}  // namespace toolkit
