/* The tightest conversion we know of: the same file as raskelt_bare (codes 0x20..0xFF of a font
 * file, interpreter v35, monochrome, code page 1252), written with as few instructions as we can:
 * - each glyph's rows are kept with a zero byte after them and the cell has room on both sides,
 *   so placing a row is a branch-free shift-or of every byte into two neighbours;
 * - a table line with no ink is copied from one prebuilt blank line;
 * - every other line is one 8-byte store per table byte, four at a time;
 * - Portrait transposes only the 8 x 8 blocks within the glyph's ink;
 * - the text goes through a 1 MiB buffer and write(2).
 * No fsync, no checks.
 * Usage: raskelt_tight FONT PIXELS landscape|portrait OUTPUT SYMBOL */
#include <fcntl.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_DRIVER_H
#include FT_MODULE_H

enum { First = 0x20, Last = 0xFF, Count = Last - First + 1, BufferSize = 1 << 20 };

/* Code page 1252 from 0x80 to 0x9F; 0 where it defines no character. Elsewhere it is Latin-1. */
static const unsigned short Cp1252[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

/* A rendered glyph: Pitch bytes of bits a row, padded with zeros to Stride, a whole number of
 * words with at least one zero byte; and whether each row has ink. */
struct Glyph {
    int Advance, Left, Top, Width, Rows, Pitch, Stride;
    unsigned char* Bits;
    unsigned char* Inked;
};

/* The eight bytes as a word, the first in the top byte. */
static uint64_t Word(const unsigned char* bytes) {
    uint64_t word;
    memcpy(&word, bytes, 8);
    return __builtin_bswap64(word);
}

static void SetWord(unsigned char* bytes, uint64_t word) {
    word = __builtin_bswap64(word);
    memcpy(bytes, &word, 8);
}

static uint64_t Items[256]; /* "'\xNN'," and a spare byte, as one 8-byte store */
static char* Out;
static size_t OutSize;
static int OutFile;

static void Drain(void) {
    for (size_t done = 0; done < OutSize;) {
        const ssize_t n = write(OutFile, Out + done, OutSize - done);
        if (n <= 0)
            exit(1);
        done += (size_t)n;
    }
    OutSize = 0;
}

static void Put(const char* text, size_t size) {
    if (OutSize + size > BufferSize)
        Drain();
    memcpy(Out + OutSize, text, size);
    OutSize += size;
}

/* Writes count items of bytes as one line; the table's very last item has no comma. */
static void WriteLine(const unsigned char* bytes, size_t count, int last) {
    if (OutSize + 7 * count + 8 > BufferSize)
        Drain();
    char* text = Out + OutSize;
    size_t i = 0;
    for (; i + 4 <= count; i += 4, text += 28) {
        memcpy(text, &Items[bytes[i]], 8);
        memcpy(text + 7, &Items[bytes[i + 1]], 8);
        memcpy(text + 14, &Items[bytes[i + 2]], 8);
        memcpy(text + 21, &Items[bytes[i + 3]], 8);
    }
    for (; i < count; ++i, text += 7)
        memcpy(text, &Items[bytes[i]], 8);
    if (last && count > 0)
        --text;
    memcpy(text, "\r\n", 2);
    OutSize = (size_t)(text + 2 - Out);
}

int main(int argc, char** argv) {
    if (argc != 6)
        return 2;
    FT_Library library;
    FT_Face face;
    FT_UInt v35 = TT_INTERPRETER_VERSION_35;
    FT_Init_FreeType(&library);
    FT_Property_Set(library, "truetype", "interpreter-version", &v35);
    if (FT_New_Face(library, argv[1], 0, &face))
        return 1;
    const int em = atoi(argv[2]), portrait = argv[3][0] == 'p';
    FT_Select_Charmap(face, FT_ENCODING_UNICODE);
    FT_Set_Pixel_Sizes(face, 0, (FT_UInt)em);
    static struct Glyph glyphs[Count];
    int width = 0, before = 0, after = 0;
    const int ascender = (int)((face->size->metrics.ascender + 63) >> 6);
    const int height = ascender - (int)(face->size->metrics.descender >> 6);
    for (int code = First; code <= Last; ++code) {
        unsigned ch = code >= 0x80 && code < 0xA0 ? Cp1252[code - 0x80] : (unsigned)code;
        struct Glyph* g = &glyphs[code - First];
        if (!ch || FT_Load_Glyph(face, FT_Get_Char_Index(face, ch), FT_LOAD_TARGET_MONO) ||
            FT_Render_Glyph(face->glyph, FT_RENDER_MODE_MONO))
            continue;
        const FT_GlyphSlot slot = face->glyph;
        g->Advance = (int)((slot->advance.x + 32) >> 6);
        g->Left = slot->bitmap_left, g->Top = slot->bitmap_top;
        g->Width = (int)slot->bitmap.width, g->Rows = (int)slot->bitmap.rows;
        g->Pitch = (g->Width + 7) / 8;
        g->Stride = (g->Pitch + 8) / 8 * 8;
        g->Bits = calloc((size_t)g->Stride * g->Rows + 8, 1);
        g->Inked = calloc((size_t)g->Rows + 1, 1);
        for (int y = 0; y < g->Rows; ++y) {
            const unsigned char* from = slot->bitmap.buffer + (ptrdiff_t)y * slot->bitmap.pitch;
            unsigned char* to = g->Bits + (size_t)y * g->Stride;
            memcpy(to, from, (size_t)g->Pitch);
            uint64_t any = 0;
            for (int i = 0; i < g->Stride; i += 8)
                any |= Word(to + i);
            g->Inked[y] = any != 0;
        }
        width = g->Advance > width ? g->Advance : width;
        before = -g->Left > before ? -g->Left : before;
    }
    for (int i = 0; i < Count; ++i)
        if (glyphs[i].Left + 8 * (glyphs[i].Stride + 8) - width > after)
            after = glyphs[i].Left + 8 * (glyphs[i].Stride + 8) - width;
    for (int b = 0; b < 256; ++b) {
        char item[9];
        snprintf(item, sizeof item, "'\\x%02X', ", b);
        memcpy(&Items[b], item, 8);
    }
    OutFile = open(argv[4], O_WRONLY | O_CREAT | O_TRUNC, 0644);
    Out = malloc(BufferSize);
    if (OutFile < 0 || !Out)
        return 1;
    const char* s = argv[5];
    char header[4096];
    int size = snprintf(header, sizeof header,
                        "/*** BeginHeader %s */\r\nextern char %s[];\r\n/*** EndHeader */\r\n\r\n"
                        "// Font   : %s (%dpt)\r\n// Mode   : %s\r\n"
                        "// Width  : %d Pixels\r\n// Height : %d Pixels\r\n"
                        "// Range  : 0x%02X..0x%02X\r\n"
                        "// Init   : glFontInit ( &fi,%d,%d,0x%02X,0x%02X,%s );\r\n\r\n"
                        "char %s[] = {\r\n",
                        s, s, face->family_name, (int)(em * 72.0 / 96.0 + 0.5),
                        portrait ? "Portrait" : "Landscape", width, height, First, Last, width,
                        height, First, Last, s, s);
    Put(header, (size_t)size);

    /* The cell: margin bytes, pitch bytes, margin bytes a row, 8 * groups rows. */
    const int pitch = (width + 7) / 8, groups = (height + 7) / 8;
    const int margin = (before + 7) / 8 + 1, stride = margin + pitch + (after + 7) / 8 + 1;
    const size_t cellSize = (size_t)stride * groups * 8;
    unsigned char* cell = calloc(cellSize, 1);
    unsigned char* columns = calloc((size_t)pitch * 8 * groups + 1, 1);
    const unsigned char* zeros = calloc((size_t)groups + 1, 1);
    const unsigned char endMask = width % 8 ? (unsigned char)(0xFF00u >> (width % 8)) : 0xFF;
    const size_t perLine = (size_t)(portrait ? groups : pitch);
    char* blank = malloc(perLine * 7 + 2);
    for (size_t i = 0; i < perLine; ++i)
        memcpy(blank + 7 * i, "'\\x00',", 7);
    memcpy(blank + 7 * perLine, "\r\n", 2);

    int dirtyTop = 0, dirtyBottom = 0; /* the rows the last glyph placed ink on */
    for (int code = First; code <= Last; ++code) {
        const struct Glyph* g = &glyphs[code - First];
        if (dirtyTop < dirtyBottom)
            memset(cell + (size_t)dirtyTop * stride, 0, (size_t)(dirtyBottom - dirtyTop) * stride);
        /* Rows top..bottom - 1 and bytes left..right - 1 of the cell may hold ink. */
        const int top = ascender - g->Top < 0 ? 0 : ascender - g->Top;
        const int bottom =
            ascender - g->Top + g->Rows > height ? height : ascender - g->Top + g->Rows;
        const int base = g->Left >> 3, shift = g->Left & 7;
        for (int row = top; row < bottom; ++row) {
            const int y = row - (ascender - g->Top);
            if (!g->Inked[y])
                continue;
            unsigned char* to = cell + (size_t)row * stride + margin + base;
            const unsigned char* from = g->Bits + (size_t)y * g->Stride;
            /* A word's high part lands on its own target word, its low shift bits on the next
             * one's top: shift 3 turns 11000000... into 00011000...; a shift of 0 carries
             * nothing. */
            uint64_t carry = 0;
            for (int i = 0; i < g->Stride; i += 8) {
                const uint64_t bits = Word(from + i);
                SetWord(to + i, Word(to + i) | bits >> shift | carry);
                carry = bits << (63 - shift) << 1;
            }
            cell[(size_t)row * stride + margin + pitch - 1] &= endMask;
        }
        dirtyTop = top, dirtyBottom = bottom;
        int left = base < 0 ? 0 : base, right = base + g->Stride;
        right = right > pitch ? pitch : right;

        char line[32];
        Put(line,
            (size_t)snprintf(line, sizeof line,
                             code < 128 ? "// Char = 0x%02X '%c'\r\n" : "// Char = 0x%02X\r\n",
                             code, code));
        if (!portrait) {
            for (int y = 0; y < height; ++y) {
                const int last = code == Last && y == height - 1;
                const int y0 = y - (ascender - g->Top);
                if (!last && (y < top || y >= bottom || !g->Inked[y0]))
                    Put(blank, perLine * 7 + 2);
                else
                    WriteLine(cell + (size_t)y * stride + margin, (size_t)pitch, last);
            }
            continue;
        }
        /* Byte k of x is row k of the block; the transpose makes byte j hold bit j of every row,
         * that is column 7 - j of the block with row k in bit k. */
        if (top < bottom && left < right) {
            memset(columns + (size_t)8 * left * groups, 0, (size_t)8 * (right - left) * groups);
            for (int gr = top / 8; gr <= (bottom - 1) / 8; ++gr)
                for (int j = left; j < right; ++j) {
                    const unsigned char* from = cell + (size_t)gr * 8 * stride + margin + j;
                    uint64_t x = 0, t;
                    for (int k = 0; k < 8; ++k)
                        x |= (uint64_t)from[(size_t)k * stride] << (8 * k);
                    if (!x)
                        continue;
                    t = (x ^ (x >> 7)) & 0x00AA00AA00AA00AAull, x ^= t ^ (t << 7);
                    t = (x ^ (x >> 14)) & 0x0000CCCC0000CCCCull, x ^= t ^ (t << 14);
                    t = (x ^ (x >> 28)) & 0x00000000F0F0F0F0ull, x ^= t ^ (t << 28);
                    for (int m = 0; m < 8; ++m)
                        columns[(size_t)(8 * j + m) * groups + gr] =
                            (unsigned char)(x >> (8 * (7 - m)));
                }
        }
        for (int x = 0; x < width; ++x) {
            const int last = code == Last && x == width - 1;
            const int ink = x >= 8 * left && x < 8 * right && top < bottom;
            if (!ink && !last)
                Put(blank, perLine * 7 + 2);
            else if (!ink)
                WriteLine(zeros, (size_t)groups, last);
            else
                WriteLine(columns + (size_t)x * groups, (size_t)groups, last);
        }
    }
    Put("};\r\n", 4);
    Drain();
    return close(OutFile) != 0;
}
