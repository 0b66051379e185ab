/*
 * Reads, caches and writes the fixed-size records of the rolled-section database and derives shear
 * areas from them. A lookup first walks the cache list; on a miss it searches the file, decoding
 * one record after another into the same buffer, and a hit is appended to the list. Cached records
 * stay valid until the cache is cleared, so callers may keep the pointers until then but must not
 * free them. The encoder applies the inverse of each decoding step, so the two must be changed
 * together.
 */
#include "vemoextr/profildata.h"

#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "vemoextr/profil.h"

namespace {

// The position of a letter is the family code stored in the file, so reordering the letters would
// change the meaning of existing records.
constexpr char kFamilyLetters[] = "DUTLRKZEFO";
constexpr double kTwoOverPi = 0.6366197723677421;

ROLLED_PROFILE* g_head = nullptr;
ROLLED_PROFILE* g_tail = nullptr;

float Float_LE(const unsigned char* p) {
    const uint32_t u = static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
                       (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
    float f;
    std::memcpy(&f, &u, sizeof f);
    return f;
}

void Put_Float_LE(float f, unsigned char* p) {
    uint32_t u;
    std::memcpy(&u, &f, sizeof u);
    for (int i = 0; i < 4; ++i) p[i] = static_cast<unsigned char>(u >> (8 * i));
}

unsigned char Rotate_Right(unsigned char b, int n) {
    // A count of 8 acts like 0 and leaves the byte unchanged. Example with n = 3: Rotate_Left
    // turns 0x41 into 0x0A, and Rotate_Right turns 0x0A back into 0x41.
    n &= 7;
    if (n == 0) return b;
    return static_cast<unsigned char>((b >> n) | (b << (8 - n)));
}
unsigned char Rotate_Left(unsigned char b, int n) {
    n &= 7;
    if (n == 0) return b;
    return static_cast<unsigned char>((b << n) | (b >> (8 - n)));
}

char* Owned_Text(const unsigned char* bytes, int n) {
    char* s = static_cast<char*>(std::malloc(static_cast<size_t>(n) + 1));
    if (!s) return nullptr;
    std::memcpy(s, bytes, static_cast<size_t>(n));
    s[n] = 0;
    return s;
}

bool Equal_Nocase(const char* a, const char* b) {
    if (!a || !b) return false;
    for (; *a && *b; ++a, ++b)
        if (std::toupper(static_cast<unsigned char>(*a)) != std::toupper(static_cast<unsigned char>(*b))) return false;
    // The loop ends with the shorter text, so this holds only when both have ended; "IPE 20" and
    // "IPE 200" differ here.
    return *a == *b;
}

// The sign steers the binary search, so this order must be the one in which the file is sorted.
// Bytes compare as unsigned values, which places those above 127 after the ASCII letters.
int Compare_Nocase(const char* a, const char* b) {
    for (;; ++a, ++b) {
        const int ca = std::toupper(static_cast<unsigned char>(*a));
        const int cb = std::toupper(static_cast<unsigned char>(*b));
        if (ca != cb || ca == 0) return ca - cb;
    }
}

void Release_Texts(ROLLED_PROFILE* rec) {
    std::free(rec->name);
    std::free(rec->alt_name);
    // Cleared because the same record is decoded into repeatedly; a stale pointer would be freed
    // twice.
    rec->name = nullptr;
    rec->alt_name = nullptr;
}

bool Read_At(std::FILE* f, long index, ROLLED_PROFILE* rec) {
    if (std::fseek(f, index * PROFILDATA_RECORD_SIZE, SEEK_SET) != 0) return false;
    return Read_ProfilData_Record(f, rec) == 1;
}

}  // namespace

int Rolled_Family_Code(int letter) {
    for (int i = 0; i < 10; ++i)
        if (kFamilyLetters[i] == letter) return i;
    return -1;
}

int Read_ProfilData_Record(std::FILE* file, ROLLED_PROFILE* rec) {
    if (!file || !rec) return 0;
    // This frees the pointers found in rec, so a new record must be zeroed before its first use,
    // as the calloc in Read_Rolled_Profile does.
    Release_Texts(rec);
    unsigned char head[5];
    unsigned char names[PROFILDATA_NAME_BYTES];
    unsigned char vals[4 * PROFILDATA_SLOT_COUNT];
    if (std::fread(head, 1, sizeof head, file) != sizeof head) return 0;
    if (std::fread(names, 1, sizeof names, file) != sizeof names) return 0;
    const int family_code = head[0] >> 4;
    const int rotation = head[0] & 0x0F;
    const int name_len = head[1];
    const int alt_len = head[2];
    // Each length byte can hold up to 255, so the sum must be checked before the loop below walks
    // through the 39-byte name buffer.
    if (family_code > 9 || rotation > PROFILDATA_MAX_ROTATION || name_len + alt_len > PROFILDATA_NAME_BYTES) {
        std::printf(
            "ProfilData.bin: record out of format (family %d, rotation %d, names %d+%d "
            "bytes); skipped\n",
            family_code, rotation, name_len, alt_len);
        return 0;
    }
    rec->family = kFamilyLetters[family_code];
    rec->series = head[3];
    rec->upper_flag = (head[4] >> 7) & 1;
    rec->lower_flag = (head[4] >> 6) & 1;
    rec->upper_triple = (head[4] >> 3) & 7;
    rec->lower_triple = head[4] & 7;
    for (int i = 0; i < name_len + alt_len; ++i) names[i] = Rotate_Right(names[i], rotation);
    if (name_len > 0) rec->name = Owned_Text(names, name_len);
    if (alt_len > 0) rec->alt_name = Owned_Text(names + name_len, alt_len);
    if ((name_len > 0 && !rec->name) || (alt_len > 0 && !rec->alt_name)) {
        Release_Texts(rec);
        return 0;
    }
    if (std::fread(vals, 1, sizeof vals, file) != sizeof vals) return 0;
    for (int i = 0; i < PROFILDATA_SLOT_COUNT; ++i) rec->values[i] = Float_LE(vals + 4 * i);
    rec->values[12] *= 0.1f;
    rec->values[13] *= 0.1f;
    // The file holds the width of one flange including the web; both flanges together share the
    // web once. A stored 6 with a web of 1 becomes 2 * 6 - 1 = 11.
    if (rec->family == 'Z') rec->values[1] = 2.0f * rec->values[1] - rec->values[2];
    return 1;
}

void Free_Rolled_Profile(ROLLED_PROFILE* rec) {
    if (!rec) return;
    Release_Texts(rec);
    std::free(rec);
}

ROLLED_PROFILE* Read_Rolled_Profile(const char* name) {
    if (!name) return nullptr;
    char path[1024];
    Profil_Data_File_Path("ProfilData.bin", path, sizeof path);
    if (!path[0]) return nullptr;
    std::FILE* f = std::fopen(path, "rb");
    if (!f) return nullptr;
    ROLLED_PROFILE* rec = static_cast<ROLLED_PROFILE*>(std::calloc(1, sizeof(ROLLED_PROFILE)));
    if (!rec) {
        std::fclose(f);
        return nullptr;
    }
    long count = 0;
    if (std::fseek(f, 0, SEEK_END) == 0) {
        const long size = std::ftell(f);
        // Records are found by index times record size, so a file with a partial record is ignored
        // as a whole and the search ends as not found.
        if (size > 0 && size % PROFILDATA_RECORD_SIZE != 0)
            std::printf("ProfilData.bin: size %ld is not a multiple of %d bytes; file ignored\n", size,
                        PROFILDATA_RECORD_SIZE);
        else if (size > 0) count = size / PROFILDATA_RECORD_SIZE;
    }
    bool found = false;
    if (count > 0) {
        // The first and last records are tested directly, so they are found even if they break the
        // sort order.
        if (Read_At(f, 0, rec) && Equal_Nocase(rec->name, name)) found = true;
        if (!found && Read_At(f, count - 1, rec) && Equal_Nocase(rec->name, name)) found = true;
        long lo = 0, hi = count - 1;
        while (!found && lo <= hi) {
            const long mid = lo + (hi - lo) / 2;
            // Without a readable name there is no telling which half to search, so the halving
            // stops; the pass over the alternative names still follows.
            if (!Read_At(f, mid, rec)) break;
            const int c = Compare_Nocase(rec->name ? rec->name : "", name);
            if (c == 0) found = true;
            else if (c < 0) lo = mid + 1;
            else hi = mid - 1;
        }
        // Names not found: one pass over the alternative names.
        if (!found && std::fseek(f, 0, SEEK_SET) == 0) {
            for (long i = 0; i < count && !found; ++i) {
                if (!Read_At(f, i, rec)) continue;
                if (rec->alt_name && Equal_Nocase(rec->alt_name, name)) found = true;
            }
        }
    }
    std::fclose(f);
    if (!found) {
        Free_Rolled_Profile(rec);
        return nullptr;
    }
    rec->next = nullptr;
    return rec;
}

ROLLED_PROFILE* Find_Rolled_Profile(const char* name) {
    if (!name) return nullptr;
    for (ROLLED_PROFILE* p = g_head; p; p = p->next)
        if (Equal_Nocase(p->name, name) || (p->alt_name && Equal_Nocase(p->alt_name, name))) return p;
    // Only hits are cached, so an unknown name searches the file again on each call.
    ROLLED_PROFILE* rec = Read_Rolled_Profile(name);
    if (!rec) return nullptr;
    if (g_tail) g_tail->next = rec;
    else g_head = rec;
    g_tail = rec;
    return rec;
}

// Pointers handed out by Find_Rolled_Profile dangle after this call. The tail is reset too, since
// the next insertion would otherwise write through a freed record.
void Clear_Rolled_Profile_Cache() {
    while (g_head) {
        ROLLED_PROFILE* n = g_head->next;
        Free_Rolled_Profile(g_head);
        g_head = n;
    }
    g_tail = nullptr;
}

int Calc_Rolled_Shear_Areas(const ROLLED_PROFILE* rec, double* web_area, double* flange_area, double* shear_area) {
    if (web_area) *web_area = 0.0;
    if (flange_area) *flange_area = 0.0;
    if (shear_area) *shear_area = 0.0;
    if (!rec) return 0;
    const double h = rec->values[0], b = rec->values[1], tw = rec->values[2], tf = rec->values[3], A = rec->values[4],
                 r = rec->values[26];
    const int s = rec->series;
    auto in = [s](std::initializer_list<int> codes) {
        for (int c : codes)
            if (c == s) return true;
        return false;
    };
    double w = 0.0, fl = 0.0, sh = 0.0;
    if ((s >= 1 && s <= 14) || (s >= 35 && s <= 40) || (s >= 45 && s <= 47) || in({53, 58})) {
        w = tw * (h - 2.0 * tf);
        fl = 2.0 * b * tf;
        // Takes both flanges off the full area and adds back the strip beside the web. With A =
        // 30, b = 10, tf = 1, tw = 0.5 and r = 1 this is 30 - 20 + (0.5 + 2) * 1 = 12.5.
        sh = A - 2.0 * b * tf + (tw + 2.0 * r) * tf;
    } else if ((s >= 15 && s <= 18) || in({34, 54, 55, 59})) {
        w = tw * (h - 2.0 * tf);
        fl = 2.0 * b * tf;
        // Here the fillet radius counts once instead of twice.
        sh = A - 2.0 * b * tf + (tw + r) * tf;
    } else if ((s >= 19 && s <= 23) || (s >= 48 && s <= 50)) {
        w = tw * (h - tf);
        fl = b * tf;
        sh = A - b * tf + (tw + 2.0 * r) * tf / 2.0;
    } else if ((s >= 26 && s <= 29) || in({31, 42, 43})) {
        if (h + b > 0.0) {
            // The area is shared in the ratio of the sides: A = 30 with h = 20 and b = 10 gives 10
            // for the flanges and 20 for shear. The test above avoids dividing by zero.
            fl = A * b / (h + b);
            sh = A * h / (h + b);
        }
    } else if (in({24, 25, 41, 44})) {
        fl = kTwoOverPi * A;
        sh = kTwoOverPi * A;
    } else if (in({32, 33, 51, 52, 60})) {
        fl = b * tf;
        sh = h * tf;
    } else if (!in({30, 56, 57})) {
        // Series 30, 56 and 57 do not come here: they return 1 with all three areas 0, so a result
        // of 1 does not promise a usable area.
        return 0;
    }
    if (web_area) *web_area = w;
    if (flange_area) *flange_area = fl;
    if (shear_area) *shear_area = sh;
    return 1;
}

int Encode_ProfilData_Record(int family_letter, int rotation, const char* name, const char* alt_name, int series,
                             int flag_byte, const float slots[PROFILDATA_SLOT_COUNT],
                             unsigned char out[PROFILDATA_RECORD_SIZE]) {
    if (!out || !slots) return 0;
    const int code = Rolled_Family_Code(family_letter);
    const size_t nl = name ? std::strlen(name) : 0;
    const size_t al = alt_name ? std::strlen(alt_name) : 0;
    if (code < 0 || rotation < 0 || rotation > PROFILDATA_MAX_ROTATION ||
        nl + al > static_cast<size_t>(PROFILDATA_NAME_BYTES) || series < 0 || series > 255)
        return 0;
    // Cleared only after the checks, so a refused call leaves out untouched; name bytes that are
    // not used stay 0.
    std::memset(out, 0, PROFILDATA_RECORD_SIZE);
    out[0] = static_cast<unsigned char>((code << 4) | rotation);
    out[1] = static_cast<unsigned char>(nl);
    out[2] = static_cast<unsigned char>(al);
    out[3] = static_cast<unsigned char>(series);
    out[4] = static_cast<unsigned char>(flag_byte);
    for (size_t i = 0; i < nl; ++i) out[5 + i] = Rotate_Left(static_cast<unsigned char>(name[i]), rotation);
    for (size_t i = 0; i < al; ++i) out[5 + nl + i] = Rotate_Left(static_cast<unsigned char>(alt_name[i]), rotation);
    for (int i = 0; i < PROFILDATA_SLOT_COUNT; ++i) {
        float v = slots[i];
        if (i == 12 || i == 13) v *= 10.0f;
        // Inverse of the conversion on reading: an overall width of 11 with a web of 1 is stored
        // as (11 + 1) / 2 = 6.
        if (i == 1 && family_letter == 'Z') v = (slots[1] + slots[2]) / 2.0f;
        Put_Float_LE(v, out + 44 + 4 * i);
    }
    return 1;
}
