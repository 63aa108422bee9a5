#pragma once
/* libpng run under setjmp: its errors come back as a status and a message, never as a jump into C++. */
#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef struct PngReader PngReader;

enum PngReaderStatus {
  PNG_READER_OK = 0,
  PNG_READER_LIBRARY_ERROR /* libpng stopped; PngReaderMessage tells why */
};

/* The data must outlive the reader. Returns NULL when out of memory. */
PngReader* PngReaderCreate(const unsigned char* data, size_t size, unsigned maxWidth, unsigned maxHeight,
                           size_t maxChunkBytes);
void PngReaderDestroy(PngReader* reader);

/* Reads the chunks up to the image data. */
int PngReaderReadHeader(PngReader* reader, int* width, int* height, int* hasAlpha);

/* Decodes every row into 4 bytes per pixel in QImage's ARGB32 layout (alpha 255 when the picture has none),
   then checks the rest of the file. */
int PngReaderReadPixels(PngReader* reader, unsigned char* pixels, size_t stride);

/* libpng's message after PNG_READER_LIBRARY_ERROR. */
const char* PngReaderMessage(const PngReader* reader);

#ifdef __cplusplus
}
#endif
