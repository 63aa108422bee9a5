/*
 * Decodes a PNG held in memory into 4-byte pixels, in steps that share one PngReader: create, read
 * the header, read the pixels, destroy. libpng pulls its input through OnRead, which moves
 * position along the caller's data. On failure OnError stores the text and jumps back to the
 * setjmp of the call in progress, which then returns the error status. The header step must come
 * before the pixel step, which relies on the info and hasAlpha it fills.
 */
#include "pictureloader/PngReader.h"

#include <setjmp.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <png.h>

struct PngReader {
  png_structp png;
  png_infop info;
  const unsigned char* data;
  size_t size;
  size_t position;
  int hasAlpha;
  char message[256];
};

/* Must not return, as libpng counts on its error handler leaving by a jump. A text over 255
   characters is cut to fit. */
static void OnError(png_structp png, png_const_charp message) {
  PngReader* reader = (PngReader*)png_get_error_ptr(png);
  snprintf(reader->message, sizeof reader->message, "%s", message);
  png_longjmp(png, 1);
}

static void OnWarning(png_structp png, png_const_charp message) {
  (void)png;
  (void)message;
}

static void OnRead(png_structp png, png_bytep out, size_t length) {
  PngReader* reader = (PngReader*)png_get_io_ptr(png);
  /* position never passes size, so the subtraction cannot wrap: with 100 bytes and position 90, a
     request for 10 passes and one for 11 fails. */
  if (length > reader->size - reader->position) png_error(png, "Unexpected end of data");
  memcpy(out, reader->data + reader->position, length);
  reader->position += length;
}

PngReader* PngReaderCreate(const unsigned char* data, size_t size, unsigned maxWidth, unsigned maxHeight,
                           size_t maxChunkBytes) {
  /* Zeroed memory leaves png and info NULL, so PngReaderDestroy works whichever creation below
     fails. */
  PngReader* reader = (PngReader*)calloc(1, sizeof(PngReader));
  if (reader == NULL) return NULL;
  reader->data = data;
  reader->size = size;
  reader->png = png_create_read_struct(PNG_LIBPNG_VER_STRING, reader, OnError, OnWarning);
  if (reader->png != NULL) reader->info = png_create_info_struct(reader->png);
  if (reader->info == NULL) {
    PngReaderDestroy(reader);
    return NULL;
  }
  png_set_read_fn(reader->png, reader, OnRead);
  png_set_user_limits(reader->png, maxWidth, maxHeight);
  png_set_chunk_malloc_max(reader->png, maxChunkBytes);
  return reader;
}

void PngReaderDestroy(PngReader* reader) {
  if (reader == NULL) return;
  if (reader->png != NULL) png_destroy_read_struct(&reader->png, reader->info != NULL ? &reader->info : NULL, NULL);
  free(reader);
}

int PngReaderReadHeader(PngReader* reader, int* width, int* height, int* hasAlpha) {
  if (setjmp(png_jmpbuf(reader->png))) return PNG_READER_LIBRARY_ERROR;
  png_read_info(reader->png, reader->info);
  reader->hasAlpha = (png_get_color_type(reader->png, reader->info) & PNG_COLOR_MASK_ALPHA) != 0 ||
                     png_get_valid(reader->png, reader->info, PNG_INFO_tRNS) != 0;
  *width = (int)png_get_image_width(reader->png, reader->info);
  *height = (int)png_get_image_height(reader->png, reader->info);
  *hasAlpha = reader->hasAlpha;
  return PNG_READER_OK;
}

int PngReaderReadPixels(PngReader* reader, unsigned char* pixels, size_t stride) {
  png_structp png = reader->png;
  int passes, pass;
  png_uint_32 row, height;
  /* Set anew here, because the jump target of the header call died when that call returned. */
  if (setjmp(png_jmpbuf(png))) return PNG_READER_LIBRARY_ERROR;
  png_set_expand(png); /* palette to RGB, grey below 8 bits to 8, tRNS to alpha */
  png_set_scale_16(png);
  png_set_gray_to_rgb(png);
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
  png_set_swap_alpha(png);
  if (!reader->hasAlpha) png_set_filler(png, 0xFF, PNG_FILLER_BEFORE);
#else
  /* A 0xAARRGGBB pixel lies in little-endian memory as B, G, R, A; the filler supplies the last
     byte when there is no alpha. */
  png_set_bgr(png);
  if (!reader->hasAlpha) png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
#endif
  passes = png_set_interlace_handling(png);
  png_read_update_info(png, reader->info);
  if (png_get_rowbytes(png, reader->info) != (size_t)png_get_image_width(png, reader->info) * 4)
    png_error(png, "Unexpected row layout after the transformations");
  height = png_get_image_height(png, reader->info);
  /* Each pass of an interlaced picture adds its own pixels to the rows that the earlier passes filled. */
  for (pass = 0; pass < passes; ++pass)
    for (row = 0; row < height; ++row) png_read_row(png, pixels + (size_t)row * stride, NULL);
  png_read_end(png, NULL);
  return PNG_READER_OK;
}

const char* PngReaderMessage(const PngReader* reader) { return reader->message; }
