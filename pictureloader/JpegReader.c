/*
 * Runs one libjpeg decompression and returns its errors as statuses. Create only stores the input
 * and the hooks; ReadHeader sets up the decompressor and must succeed before ReadPixels, and
 * Destroy follows success and failure alike. The callbacks find the reader through client_data and
 * leave through StopWith, which jumps back to the setjmp of the running call.
 */
#include "pictureloader/JpegReader.h"

#include <setjmp.h>
#include <stdio.h>
#include <stdlib.h>

#include <jpeglib.h>
#include <jerror.h>

#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
#define JPEG_READER_RGB32 JCS_EXT_XRGB
#else
/* QRgb is a native 32-bit integer, so on little-endian machines blue comes first in memory. */
#define JPEG_READER_RGB32 JCS_EXT_BGRX
#endif

struct JpegReader {
  struct jpeg_decompress_struct info;
  struct jpeg_error_mgr errors;
  struct jpeg_progress_mgr progress;
  jmp_buf jump;
  const unsigned char* data;
  size_t size;
  long maxMemory;
  int maxScans;
  int status;
  int messageCode;
};

static void StopWith(JpegReader* reader, int status, int messageCode) {
  /* Stored before the jump, because setjmp then returns only 1 and the caller reads the reason
     from here. */
  reader->status = status;
  reader->messageCode = messageCode;
  longjmp(reader->jump, 1);
}

static void OnError(j_common_ptr info) {
  /* Captured here: later trace messages would overwrite msg_code. */
  StopWith((JpegReader*)info->client_data, JPEG_READER_LIBRARY_ERROR, info->err->msg_code);
}

/* The warnings after which part of the picture is missing or made up (a cut file only warns and decodes a grey
   tail). The others, such as an unknown JFIF version or stray bytes before a marker, leave the picture whole. */
static int LosesPictureData(int messageCode) {
  switch (messageCode) {
    case JWRN_JPEG_EOF:
    case JWRN_HIT_MARKER:
    case JWRN_MUST_RESYNC:
    case JWRN_HUFF_BAD_CODE:
    case JWRN_BOGUS_PROGRESSION:
#if JPEG_LIB_VERSION >= 70 || defined(C_ARITH_CODING_SUPPORTED) || defined(D_ARITH_CODING_SUPPORTED)
    case JWRN_ARITH_BAD_CODE:
#endif
      return 1;
    default:
      return 0;
  }
}

static void OnMessage(j_common_ptr info, int level) {
  if (level < 0 && LosesPictureData(info->err->msg_code)) {
    StopWith((JpegReader*)info->client_data, JPEG_READER_LIBRARY_ERROR, info->err->msg_code);
  }
}

static void OnOutput(j_common_ptr info) { (void)info; }

static void OnProgress(j_common_ptr info) {
  JpegReader* reader = (JpegReader*)info->client_data;
  /* With maxScans 100, scan 100 still passes and scan 101 stops the decode. */
  if (((j_decompress_ptr)info)->input_scan_number > reader->maxScans) StopWith(reader, JPEG_READER_TOO_MANY_SCANS, 0);
}

JpegReader* JpegReaderCreate(const unsigned char* data, size_t size, long maxMemory, int maxScans) {
  /* Zeroed memory lets Destroy work on a reader whose header was never read:
     jpeg_destroy_decompress skips a null mem. */
  JpegReader* reader = (JpegReader*)calloc(1, sizeof(JpegReader));
  if (reader == NULL) return NULL;
  reader->data = data;
  reader->size = size;
  reader->maxMemory = maxMemory;
  reader->maxScans = maxScans;
  reader->info.err = jpeg_std_error(&reader->errors);
  reader->errors.error_exit = OnError;
  reader->errors.emit_message = OnMessage;
  reader->errors.output_message = OnOutput;
  reader->info.client_data = reader;
  return reader;
}

void JpegReaderDestroy(JpegReader* reader) {
  if (reader == NULL) return;
  jpeg_destroy_decompress(&reader->info);
  free(reader);
}

int JpegReaderReadHeader(JpegReader* reader, int* width, int* height) {
  /* Set before jpeg_create_decompress, which can itself fail. That call clears info except err and
     client_data, so the memory limit and progress hook are set after it. */
  if (setjmp(reader->jump)) return reader->status;
  jpeg_create_decompress(&reader->info);
  reader->info.mem->max_memory_to_use = reader->maxMemory;
  reader->progress.progress_monitor = OnProgress;
  reader->info.progress = &reader->progress;
  jpeg_mem_src(&reader->info, reader->data, (unsigned long)reader->size);
  jpeg_read_header(&reader->info, TRUE);
  *width = (int)reader->info.image_width;
  *height = (int)reader->info.image_height;
  return JPEG_READER_OK;
}

int JpegReaderReadPixels(JpegReader* reader, unsigned char* pixels, size_t stride, int* cmyk) {
  j_decompress_ptr info = &reader->info;
  /* Set again because the jump point from ReadHeader expired when that function returned. */
  if (setjmp(reader->jump)) return reader->status;
  /* libjpeg turns CMYK and YCCK only into CMYK; the caller converts that. */
  *cmyk = info->jpeg_color_space == JCS_CMYK || info->jpeg_color_space == JCS_YCCK;
  info->out_color_space = *cmyk ? JCS_CMYK : JPEG_READER_RGB32;
  jpeg_start_decompress(info);
  while (info->output_scanline < info->output_height) {
    JSAMPROW row = pixels + (size_t)info->output_scanline * stride;
    jpeg_read_scanlines(info, &row, 1);
  }
  /* Reads on to the end marker, so a file cut after its last row can still fail here. */
  jpeg_finish_decompress(info);
  return JPEG_READER_OK;
}

int JpegReaderMessageCode(const JpegReader* reader) { return reader->messageCode; }
