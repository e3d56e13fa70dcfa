// Zstandard (method 93) for libzip, which Debian 12's 1.7.3 does not know: one zstd frame per
// entry. libzip takes levels 0-9 alone: N is libzstd's level 2N+1, up to 19 (an 8 MiB window;
// its 20-22 would make setup.exe hold up to 128 MiB for each entry). A compressor alone: mksfx
// reads archives with the kit.
#include "zipint.h"

#include <stdlib.h>
#include <zstd.h>

struct ctx {
    zip_error_t* error;
    int level;
    bool end_of_input;
    ZSTD_CCtx* stream;
    ZSTD_inBuffer in;
};

static void* compress_allocate(zip_uint16_t method, int compression_flags, zip_error_t* error)
{
    (void)method;  // compression_flags: 0-9, all zip_set_file_compression takes
    struct ctx* ctx = (struct ctx*)calloc(1, sizeof(*ctx));
    if (ctx == NULL || (ctx->stream = ZSTD_createCCtx()) == NULL) {
        free(ctx);
        zip_error_set(error, ZIP_ER_MEMORY, 0);
        return NULL;
    }
    ctx->error = error;
    ctx->level = 2 * compression_flags + 1;
    return ctx;
}

static void deallocate(void* ud)
{
    struct ctx* ctx = (struct ctx*)ud;
    ZSTD_freeCCtx(ctx->stream);
    free(ctx);
}

static zip_uint16_t general_purpose_bit_flags(void* ud)
{
    (void)ud;
    return 0;
}

static bool start(void* ud)
{
    struct ctx* ctx = (struct ctx*)ud;
    ctx->end_of_input = false;
    ctx->in.src = NULL;
    ctx->in.size = ctx->in.pos = 0;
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
    if (ctx->in.pos < ctx->in.size || length > SIZE_MAX) {
        zip_error_set(ctx->error, ZIP_ER_INVAL, 0);
        return false;
    }
    ctx->in.src = data;
    ctx->in.size = (size_t)length;
    ctx->in.pos = 0;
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
    size_t left =
        ZSTD_compressStream2(ctx->stream, &out, &ctx->in, ctx->end_of_input ? ZSTD_e_end : ZSTD_e_continue);
    *length = out.pos;
    if (ZSTD_isError(left)) {
        zip_error_set(ctx->error, ZIP_ER_INTERNAL, 0);
        return ZIP_COMPRESSION_ERROR;
    }
    if (ctx->end_of_input)
        return left == 0 ? ZIP_COMPRESSION_END : ZIP_COMPRESSION_OK;
    return ctx->in.pos == ctx->in.size ? ZIP_COMPRESSION_NEED_DATA : ZIP_COMPRESSION_OK;
}

zip_compression_algorithm_t sfx_algorithm_zstd_compress = {
    compress_allocate, deallocate, general_purpose_bit_flags, 63, start, end, input, end_of_input, process};
