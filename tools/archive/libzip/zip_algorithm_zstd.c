// Zstandard (method 93) for libzip, which Debian 12's 1.7.3 does not know. An entry is cut into
// frames of FRAME_WINDOWS times the level's window, each with its content size in its header, so
// that a reader may decode the frames of a large entry side by side; an entry under one frame
// size stays one frame. A frame is compressed once all its input is here, which is what puts the
// size into its header. libzip takes levels 0-9 alone: N is libzstd's level 2N+1, up to 19 (an
// 8 MiB window; its 20-22 would make setup.exe hold up to 128 MiB for each entry). A compressor
// alone: mksfx reads archives with the kit.
#define ZSTD_STATIC_LINKING_ONLY  // ZSTD_getCParams: the level's window
#include "zipint.h"

#include <stdlib.h>
#include <string.h>
#include <zstd.h>

// Two windows (16 MiB at 19) cut 128 MB of mixed text and binary into 8 frames, one for each
// of the stub's workers, as XZ's blocks (tools/libzip/zip_algorithm_lzma.c).
enum { FRAME_WINDOWS = 2 };

struct ctx {
    zip_error_t* error;
    int level;
    bool end_of_input, compressing, wrote_frame;
    ZSTD_CCtx* stream;
    zip_uint8_t* frame;  // the frame's input, filled up to frame_size
    size_t frame_size, filled;
    ZSTD_inBuffer frame_in;
    const zip_uint8_t* in;  // libzip's input not yet taken
    size_t in_left;
};

static void deallocate(void* ud)
{
    struct ctx* ctx = (struct ctx*)ud;
    ZSTD_freeCCtx(ctx->stream);
    free(ctx->frame);
    free(ctx);
}

static void* compress_allocate(zip_uint16_t method, int compression_flags, zip_error_t* error)
{
    (void)method;  // compression_flags: 0-9, all zip_set_file_compression takes
    struct ctx* ctx = (struct ctx*)calloc(1, sizeof(*ctx));
    if (ctx == NULL) {
        zip_error_set(error, ZIP_ER_MEMORY, 0);
        return NULL;
    }
    ctx->error = error;
    ctx->level = 2 * compression_flags + 1;
    ctx->frame_size = (size_t)FRAME_WINDOWS << ZSTD_getCParams(ctx->level, 0, 0).windowLog;
    if ((ctx->stream = ZSTD_createCCtx()) == NULL ||
        (ctx->frame = (zip_uint8_t*)malloc(ctx->frame_size)) == NULL) {
        deallocate(ctx);
        zip_error_set(error, ZIP_ER_MEMORY, 0);
        return NULL;
    }
    return ctx;
}

static zip_uint16_t general_purpose_bit_flags(void* ud)
{
    (void)ud;
    return 0;
}

static bool start(void* ud)
{
    struct ctx* ctx = (struct ctx*)ud;
    ctx->end_of_input = ctx->compressing = ctx->wrote_frame = false;
    ctx->filled = ctx->in_left = 0;
    if (ZSTD_isError(ZSTD_CCtx_reset(ctx->stream, ZSTD_reset_session_and_parameters)) ||
        ZSTD_isError(ZSTD_CCtx_setParameter(ctx->stream, ZSTD_c_compressionLevel, ctx->level))) {
        zip_error_set(ctx->error, ZIP_ER_INTERNAL, 0);
        return false;
    }
    return true;
}

static bool end(void* ud)
{
    (void)ud;
    return true;
}

static bool input(void* ud, zip_uint8_t* data, zip_uint64_t length)
{
    struct ctx* ctx = (struct ctx*)ud;
    if (ctx->in_left > 0 || length > SIZE_MAX) {
        zip_error_set(ctx->error, ZIP_ER_INVAL, 0);
        return false;
    }
    ctx->in = data;
    ctx->in_left = (size_t)length;
    return true;
}

static void end_of_input(void* ud)
{
    ((struct ctx*)ud)->end_of_input = true;
}

static zip_compression_status_t process(void* ud, zip_uint8_t* data, zip_uint64_t* length)
{
    struct ctx* ctx = (struct ctx*)ud;
    ZSTD_outBuffer out = {data, (size_t)ZIP_MIN(*length, SIZE_MAX), 0};
    for (;;) {
        if (!ctx->compressing) {
            size_t take = ZIP_MIN(ctx->in_left, ctx->frame_size - ctx->filled);
            if (take > 0) {
                memcpy(ctx->frame + ctx->filled, ctx->in, take);
                ctx->filled += take;
                ctx->in += take;
                ctx->in_left -= take;
            }
            *length = out.pos;
            if (ctx->filled < ctx->frame_size && !ctx->end_of_input)
                return ZIP_COMPRESSION_NEED_DATA;
            // Done, but an empty entry still makes one (empty) frame.
            if (ctx->filled == 0 && ctx->wrote_frame)
                return ZIP_COMPRESSION_END;
            if (ZSTD_isError(ZSTD_CCtx_reset(ctx->stream, ZSTD_reset_session_only)) ||
                ZSTD_isError(ZSTD_CCtx_setPledgedSrcSize(ctx->stream, ctx->filled))) {
                zip_error_set(ctx->error, ZIP_ER_INTERNAL, 0);
                return ZIP_COMPRESSION_ERROR;
            }
            ctx->frame_in.src = ctx->frame;
            ctx->frame_in.size = ctx->filled;
            ctx->frame_in.pos = 0;
            ctx->compressing = true;
        }
        size_t left = ZSTD_compressStream2(ctx->stream, &out, &ctx->frame_in, ZSTD_e_end);
        *length = out.pos;
        if (ZSTD_isError(left)) {
            zip_error_set(ctx->error, ZIP_ER_INTERNAL, 0);
            return ZIP_COMPRESSION_ERROR;
        }
        if (left > 0)
            return ZIP_COMPRESSION_OK;  // the output is full
        ctx->compressing = false;
        ctx->wrote_frame = true;
        ctx->filled = 0;
    }
}

zip_compression_algorithm_t sfx_algorithm_zstd_compress = {
    compress_allocate, deallocate, general_purpose_bit_flags, 63, start, end, input, end_of_input, process};
