// LZMA (method 14) and XZ (method 95) for libzip, whose 1.7.3 writes no LZMA of ZIP's form and XZ
// in one block. LZMA: ZIP's form of it, a 2-byte version (liblzma's), the properties' size (5)
// and the properties, then raw LZMA1 data ending in an end marker, which general purpose bit 1
// announces. XZ: liblzma's multithreaded encoder, which cuts an entry into blocks of
// BLOCK_DICTIONARIES times the preset's dictionary and writes both sizes into each block's header
// and the index, so that a reader may decode the blocks of a large entry side by side; an entry
// under one block size stays one block. The level is one of xz's presets, 0-9, taken as extreme
// like libzip's XZ takes it. A compressor alone: mksfx reads archives with the kit.
#include "zipint.h"

#include <lzma.h>
#include <stdlib.h>
#include <string.h>

enum { PROPERTIES_SIZE = 5, HEADER_SIZE = 4 + PROPERTIES_SIZE };
// Two dictionaries (16 MiB at -6e) cut 128 MB of mixed text and binary into 8 blocks, one for
// each of the stub's workers, 3.2 % over one block, where one dictionary packs 5.7 % over and
// xz's three 1.8 % in only 6 blocks.
enum { BLOCK_DICTIONARIES = 2, MIN_BLOCK_SIZE = 1 << 20 };

struct ctx {
    zip_error_t* error;
    zip_uint16_t method;
    zip_uint32_t preset;
    bool end_of_input;
    lzma_stream stream;
    zip_uint8_t header[HEADER_SIZE];
    size_t header_size, header_sent;
};

static void* compress_allocate(zip_uint16_t method, int compression_flags, zip_error_t* error)
{
    // compression_flags: 0-9, all zip_set_file_compression takes
    struct ctx* ctx = (struct ctx*)calloc(1, sizeof(*ctx));
    if (ctx == NULL) {
        zip_error_set(error, ZIP_ER_MEMORY, 0);
        return NULL;
    }
    ctx->error = error;
    ctx->method = method;
    ctx->preset = (zip_uint32_t)compression_flags | LZMA_PRESET_EXTREME;
    return ctx;
}

static void deallocate(void* ud)
{
    free(ud);
}

static zip_uint16_t general_purpose_bit_flags(void* ud)
{
    // LZMA's data end in an end marker
    return ((struct ctx*)ud)->method == ZIP_CM_LZMA ? 0x0002 : 0;
}

static int error_code(lzma_ret ret)
{
    return ret == LZMA_MEM_ERROR ? ZIP_ER_MEMORY : ret == LZMA_OPTIONS_ERROR ? ZIP_ER_INVAL : ZIP_ER_INTERNAL;
}

static lzma_ret start_lzma(struct ctx* ctx, lzma_options_lzma* options)
{
    lzma_filter filters[] = {{LZMA_FILTER_LZMA1, options}, {LZMA_VLI_UNKNOWN, NULL}};
    ctx->header[0] = LZMA_VERSION_MAJOR;
    ctx->header[1] = LZMA_VERSION_MINOR;
    ctx->header[2] = PROPERTIES_SIZE;
    ctx->header[3] = 0;
    ctx->header_size = HEADER_SIZE;
    // liblzma's raw LZMA1 encoder writes the end marker, since it is never told the size.
    lzma_ret ret = lzma_properties_encode(&filters[0], ctx->header + 4);
    return ret == LZMA_OK ? lzma_raw_encoder(&ctx->stream, filters) : ret;
}

static lzma_ret start_xz(struct ctx* ctx, const lzma_options_lzma* options)
{
    lzma_mt mt;
    memset(&mt, 0, sizeof(mt));
    mt.preset = ctx->preset;
    mt.check = LZMA_CHECK_CRC64;
    mt.block_size = (zip_uint64_t)options->dict_size * BLOCK_DICTIONARIES;
    if (mt.block_size < MIN_BLOCK_SIZE)
        mt.block_size = MIN_BLOCK_SIZE;
    // Every processor, as far as a quarter of the memory holds their encoders (-9e takes 674 MiB
    // each); a thread starts only for a block, so a small entry takes one.
    mt.threads = lzma_cputhreads();
    if (mt.threads == 0)
        mt.threads = 1;
    zip_uint64_t budget = lzma_physmem() / 4;
    while (mt.threads > 1 && lzma_stream_encoder_mt_memusage(&mt) > budget)
        mt.threads--;
    ctx->header_size = 0;
    return lzma_stream_encoder_mt(&ctx->stream, &mt);
}

static bool start(void* ud)
{
    struct ctx* ctx = (struct ctx*)ud;
    lzma_options_lzma options;
    if (lzma_lzma_preset(&options, ctx->preset)) {
        zip_error_set(ctx->error, ZIP_ER_INVAL, 0);
        return false;
    }
    ctx->header_sent = 0;
    ctx->end_of_input = false;
    memset(&ctx->stream, 0, sizeof(ctx->stream));
    lzma_ret ret = ctx->method == ZIP_CM_LZMA ? start_lzma(ctx, &options) : start_xz(ctx, &options);
    if (ret != LZMA_OK) {
        zip_error_set(ctx->error, error_code(ret), 0);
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
    size_t header = ZIP_MIN(room, ctx->header_size - ctx->header_sent);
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
        zip_error_set(ctx->error, error_code(ret), 0);
        return ZIP_COMPRESSION_ERROR;
    }
}

zip_compression_algorithm_t sfx_algorithm_lzma_compress = {
    compress_allocate, deallocate, general_purpose_bit_flags, 63, start, end, input, end_of_input, process};
