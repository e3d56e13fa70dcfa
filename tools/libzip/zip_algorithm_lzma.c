// LZMA (method 14) for libzip, which Debian 12's 1.7.3 cannot write: ZIP's form of it, a 2-byte
// version (liblzma's), the properties' size (5) and the properties, then raw LZMA1 data ending in
// an end marker, which general purpose bit 1 announces. The level is one of xz's presets, 0-9, taken as
// extreme like libzip's XZ takes it. A compressor alone: mksfx reads archives with the kit.
#include "zipint.h"

#include <lzma.h>
#include <stdlib.h>
#include <string.h>

enum { PROPERTIES_SIZE = 5, HEADER_SIZE = 4 + PROPERTIES_SIZE };

struct ctx {
    zip_error_t* error;
    zip_uint32_t preset;
    bool end_of_input;
    lzma_stream stream;
    zip_uint8_t header[HEADER_SIZE];
    size_t header_sent;
};

static void* compress_allocate(zip_uint16_t method, int compression_flags, zip_error_t* error)
{
    (void)method;  // compression_flags: 0-9, all zip_set_file_compression takes
    struct ctx* ctx = (struct ctx*)calloc(1, sizeof(*ctx));
    if (ctx == NULL) {
        zip_error_set(error, ZIP_ER_MEMORY, 0);
        return NULL;
    }
    ctx->error = error;
    ctx->preset = (zip_uint32_t)compression_flags | LZMA_PRESET_EXTREME;
    return ctx;
}

static void deallocate(void* ud)
{
    free(ud);
}

static zip_uint16_t general_purpose_bit_flags(void* ud)
{
    (void)ud;
    return 0x0002;  // the data end in an end marker
}

static bool start(void* ud)
{
    struct ctx* ctx = (struct ctx*)ud;
    lzma_options_lzma options;
    if (lzma_lzma_preset(&options, ctx->preset)) {
        zip_error_set(ctx->error, ZIP_ER_INVAL, 0);
        return false;
    }
    lzma_filter filters[] = {{LZMA_FILTER_LZMA1, &options}, {LZMA_VLI_UNKNOWN, NULL}};
    ctx->header[0] = LZMA_VERSION_MAJOR;
    ctx->header[1] = LZMA_VERSION_MINOR;
    ctx->header[2] = PROPERTIES_SIZE;
    ctx->header[3] = 0;
    ctx->header_sent = 0;
    ctx->end_of_input = false;
    memset(&ctx->stream, 0, sizeof(ctx->stream));
    // liblzma's raw LZMA1 encoder writes the end marker, since it is never told the size.
    lzma_ret ret = lzma_properties_encode(&filters[0], ctx->header + 4);
    if (ret == LZMA_OK)
        ret = lzma_raw_encoder(&ctx->stream, filters);
    if (ret != LZMA_OK) {
        zip_error_set(ctx->error, ret == LZMA_MEM_ERROR ? ZIP_ER_MEMORY : ZIP_ER_INTERNAL, 0);
        return false;
    }
    return true;
}

static bool end(void* ud)
{
    lzma_end(&((struct ctx*)ud)->stream);
    return true;
}

static bool input(void* ud, zip_uint8_t* data, zip_uint64_t length)
{
    struct ctx* ctx = (struct ctx*)ud;
    if (ctx->stream.avail_in > 0 || length > SIZE_MAX) {
        zip_error_set(ctx->error, ZIP_ER_INVAL, 0);
        return false;
    }
    ctx->stream.next_in = data;
    ctx->stream.avail_in = (size_t)length;
    return true;
}

static void end_of_input(void* ud)
{
    ((struct ctx*)ud)->end_of_input = true;
}

static zip_compression_status_t process(void* ud, zip_uint8_t* data, zip_uint64_t* length)
{
    struct ctx* ctx = (struct ctx*)ud;
    size_t room = (size_t)ZIP_MIN(*length, SIZE_MAX);
    size_t header = ZIP_MIN(room, HEADER_SIZE - ctx->header_sent);
    memcpy(data, ctx->header + ctx->header_sent, header);
    ctx->header_sent += header;
    ctx->stream.next_out = data + header;
    ctx->stream.avail_out = room - header;
    lzma_ret ret = lzma_code(&ctx->stream, ctx->end_of_input ? LZMA_FINISH : LZMA_RUN);
    *length = room - ctx->stream.avail_out;
    bool need_data = ctx->stream.avail_in == 0 && !ctx->end_of_input;
    switch (ret) {
    case LZMA_STREAM_END:
        return ZIP_COMPRESSION_END;
    case LZMA_OK:
        return need_data ? ZIP_COMPRESSION_NEED_DATA : ZIP_COMPRESSION_OK;
    case LZMA_BUF_ERROR:
        if (need_data)
            return ZIP_COMPRESSION_NEED_DATA;
        // fall through
    default:
        zip_error_set(ctx->error, ret == LZMA_MEM_ERROR ? ZIP_ER_MEMORY : ZIP_ER_INTERNAL, 0);
        return ZIP_COMPRESSION_ERROR;
    }
}

zip_compression_algorithm_t sfx_algorithm_lzma_compress = {
    compress_allocate, deallocate, general_purpose_bit_flags, 63, start, end, input, end_of_input, process};
