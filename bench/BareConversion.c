/* The least a converter must do: render codes 0x20..0xFF of a font file once with FreeType
 * (interpreter v35, monochrome, code page 1252), place each in the cell and write the table text
 * through a table of item strings and a buffered stdio stream. No fsync, no checks.
 * Usage: raskelt_bare FONT PIXELS landscape|portrait OUTPUT SYMBOL */
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_DRIVER_H
#include FT_MODULE_H

enum { First = 0x20, Last = 0xFF, Count = Last - First + 1 };

/* Code page 1252 from 0x80 to 0x9F; 0 where it defines no character. Elsewhere it is Latin-1. */
static const unsigned short Cp1252[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

struct Glyph {
    int Advance, Left, Top, Width, Rows, Pitch;
    unsigned char* Bits;
};

static char Items[256][8];
static char Line[1 << 16];

/* Writes count items of bytes as one line; the table's very last item has no comma. */
static void WriteLine(FILE* out, const unsigned char* bytes, size_t count, int last) {
    char* text = Line;
    for (size_t i = 0; i < count; ++i, text += 7)
        memcpy(text, Items[bytes[i]], 8);
    if (last && count > 0)
        --text;
    memcpy(text, "\r\n", 2);
    fwrite(Line, 1, (size_t)(text + 2 - Line), out);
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
    int width = 0;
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
        g->Pitch = slot->bitmap.pitch;
        g->Bits = malloc((size_t)g->Pitch * g->Rows + 1);
        memcpy(g->Bits, slot->bitmap.buffer, (size_t)g->Pitch * g->Rows);
        width = g->Advance > width ? g->Advance : width;
    }
    for (int b = 0; b < 256; ++b)
        snprintf(Items[b], 8, "'\\x%02X',", b), Items[b][7] = ' ';
    FILE* out = fopen(argv[4], "wb");
    if (!out)
        return 1;
    setvbuf(out, NULL, _IOFBF, 1 << 16);
    const char* s = argv[5];
    fprintf(out, "/*** BeginHeader %s */\r\nextern char %s[];\r\n/*** EndHeader */\r\n\r\n", s, s);
    fprintf(out, "// Font   : %s (%dpt)\r\n// Mode   : %s\r\n", face->family_name,
            (int)(em * 72.0 / 96.0 + 0.5), portrait ? "Portrait" : "Landscape");
    fprintf(out, "// Width  : %d Pixels\r\n// Height : %d Pixels\r\n", width, height);
    fprintf(out, "// Range  : 0x%02X..0x%02X\r\n// Init   : glFontInit ( &fi,%d,%d,0x%02X,0x%02X,%s );"
                 "\r\n\r\nchar %s[] = {\r\n", First, Last, width, height, First, Last, s, s);
    const int pitch = (width + 7) / 8, groups = (height + 7) / 8;
    unsigned char* cell = malloc((size_t)pitch * groups * 8 + 8);
    unsigned char* columns = malloc((size_t)pitch * 8 * groups + 1);
    for (int code = First; code <= Last; ++code) {
        const struct Glyph* g = &glyphs[code - First];
        memset(cell, 0, (size_t)pitch * groups * 8);
        for (int y = 0; y < g->Rows; ++y) {
            const int row = ascender - g->Top + y;
            if (row < 0 || row >= height)
                continue;
            unsigned char* to = cell + (size_t)row * pitch;
            for (int i = 0; i < g->Pitch; ++i) {
                const int at = g->Left + 8 * i, byte = at >> 3, shift = at & 7;
                const unsigned bits = g->Bits[y * g->Pitch + i];
                if (byte >= 0 && byte < pitch)
                    to[byte] |= (unsigned char)(bits >> shift);
                if (shift && byte + 1 >= 0 && byte + 1 < pitch)
                    to[byte + 1] |= (unsigned char)(bits << (8 - shift));
            }
            if (width % 8)
                to[pitch - 1] &= (unsigned char)(0xFF00u >> (width % 8));
        }
        fprintf(out, code < 128 ? "// Char = 0x%02X '%c'\r\n" : "// Char = 0x%02X\r\n", code, code);
        if (!portrait) {
            for (int y = 0; y < height; ++y)
                WriteLine(out, cell + (size_t)y * pitch, (size_t)pitch, code == Last && y == height - 1);
            continue;
        }
        /* Byte k of x is row k of the block; the transpose makes byte j hold bit j of every row,
         * that is column 7 - j of the block with row k in bit k. */
        for (int gr = 0; gr < groups; ++gr)
            for (int j = 0; j < pitch; ++j) {
                uint64_t x = 0, t;
                for (int k = 0; k < 8; ++k)
                    x |= (uint64_t)cell[(size_t)(gr * 8 + k) * pitch + j] << (8 * k);
                t = (x ^ (x >> 7)) & 0x00AA00AA00AA00AAull, x ^= t ^ (t << 7);
                t = (x ^ (x >> 14)) & 0x0000CCCC0000CCCCull, x ^= t ^ (t << 14);
                t = (x ^ (x >> 28)) & 0x00000000F0F0F0F0ull, x ^= t ^ (t << 28);
                for (int m = 0; m < 8; ++m)
                    columns[(size_t)(8 * j + m) * groups + gr] = (unsigned char)(x >> (8 * (7 - m)));
            }
        for (int x = 0; x < width; ++x)
            WriteLine(out, columns + (size_t)x * groups, (size_t)groups, code == Last && x == width - 1);
    }
    fputs("};\r\n", out);
    return fclose(out) != 0;
}
