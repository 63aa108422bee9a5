#pragma once
/* libjpeg run under setjmp: its fatal errors, and the warnings of lost picture data, come back as status codes,
   never as a jump into C++. */
#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef struct JpegReader JpegReader;

enum JpegReaderStatus {
  JPEG_READER_OK = 0,
  JPEG_READER_LIBRARY_ERROR, /* libjpeg stopped; JpegReaderMessageCode tells why */
  JPEG_READER_TOO_MANY_SCANS
};

/* The data must outlive the reader. Returns NULL when out of memory. */
JpegReader* JpegReaderCreate(const unsigned char* data, size_t size, long maxMemory, int maxScans);
void JpegReaderDestroy(JpegReader* reader);

/* Reads the markers up to the first scan. */
int JpegReaderReadHeader(JpegReader* reader, int* width, int* height);

/* Decodes every row into 4 bytes per pixel: QImage's RGB32 layout, or Adobe's inverted CMYK when *cmyk is set. */
int JpegReaderReadPixels(JpegReader* reader, unsigned char* pixels, size_t stride, int* cmyk);

/* libjpeg's message number (a JERR_ or JWRN_ code) after JPEG_READER_LIBRARY_ERROR. */
int JpegReaderMessageCode(const JpegReader* reader);

#ifdef __cplusplus
}
#endif
