// Section key and section tables: the static records and the key operations.
#include "vemoextr/dwqb_tables.h"

#include <cstring>

#include "base/mem.h"

namespace {

QUERSCHNITT_KEY g_key{};

// The tables are large (about half a megabyte): zero-initialised static storage, given
// their empty-section values on first use.
QUERSCHNITT_TABLES g_tables{};
bool g_tables_ready = false;

// Byte comparison of one field.
template <typename T>
int Compare_Bytes(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T));
}

}  // namespace

QUERSCHNITT_KEY* Get_Querschnitt_Key() { return &g_key; }

QUERSCHNITT_TABLES* Get_Querschnitt_Tables() {
    if (!g_tables_ready) {
        g_tables.name[0] = ' ';
        g_tables.section_id[0] = g_tables.section_id[1] = g_tables.section_id[2] = -1;
        g_tables.cos_alpha = 1.0;
        g_tables_ready = true;
    }
    return &g_tables;
}

int Compare_Querschnitt_Key(const QUERSCHNITT_KEY* a, const QUERSCHNITT_KEY* b) {
    if (a == nullptr && b == nullptr) {
        return 0;
    }
    if (b == nullptr) {
        return 1;
    }
    if (a == nullptr) {
        return -1;
    }
    // Field by field, so that padding between the fields never takes part.
    int c = 0;
    if ((c = Compare_Bytes(a->section_code, b->section_code)) != 0) return c;
    if ((c = Compare_Bytes(a->profil_record, b->profil_record)) != 0) return c;
    if ((c = Compare_Bytes(a->orientation_flag, b->orientation_flag)) != 0) return c;
    if ((c = Compare_Bytes(a->dims, b->dims)) != 0) return c;
    if ((c = Compare_Bytes(a->orientation_dy, b->orientation_dy)) != 0) return c;
    if ((c = Compare_Bytes(a->orientation_dz, b->orientation_dz)) != 0) return c;
    if ((c = Compare_Bytes(a->orientation_angle, b->orientation_angle)) != 0) return c;
    if ((c = Compare_Bytes(a->name, b->name)) != 0) return c;
    if ((c = Compare_Bytes(a->flag_char, b->flag_char)) != 0) return c;
    if ((c = Compare_Bytes(a->text_length, b->text_length)) != 0) return c;
    if (a->text_length > 0) {
        if (a->text == nullptr && b->text == nullptr) {
            return 0;
        }
        if (b->text == nullptr) {
            return 1;
        }
        if (a->text == nullptr) {
            return -1;
        }
        return std::memcmp(a->text, b->text, static_cast<std::size_t>(a->text_length));
    }
    return 0;
}

int Copy_Querschnitt_Key(QUERSCHNITT_KEY* dst, const QUERSCHNITT_KEY* src) {
    if (dst == nullptr || src == nullptr) {
        return 0;
    }
    if (dst == src) {
        return 1;
    }
    dst->section_code = src->section_code;
    dst->profil_record = src->profil_record;
    dst->orientation_flag = src->orientation_flag;
    std::memcpy(dst->dims, src->dims, sizeof dst->dims);
    dst->orientation_dy = src->orientation_dy;
    dst->orientation_dz = src->orientation_dz;
    dst->orientation_angle = src->orientation_angle;
    std::memcpy(dst->name, src->name, sizeof dst->name);
    dst->flag_char = src->flag_char;
    dst->text_length = src->text_length;
    if (src->text_length > 0) {
        if (src->text == nullptr) {
            dst->text_length = 0;
            return 0;
        }
        if (dst->text_capacity < src->text_length || dst->text == nullptr) {
            void* grown =
                Mem_Realloc("dwqb", __LINE__, "null", dst->text, static_cast<std::size_t>(src->text_length) + 1);
            if (grown == nullptr) {
                dst->text_length = 0;
                return 0;
            }
            dst->text = static_cast<char*>(grown);
            dst->text_capacity = src->text_length;
        }
        std::memcpy(dst->text, src->text, static_cast<std::size_t>(src->text_length));
        dst->text[src->text_length] = '\0';
    }
    return 1;
}

void Free_Querschnitt_Key_Text(QUERSCHNITT_KEY* key) {
    if (key == nullptr) {
        return;
    }
    Mem_Free("dwqb", __LINE__, "null", key->text);
    key->text = nullptr;
    key->text_capacity = 0;
    key->text_length = 0;
}
