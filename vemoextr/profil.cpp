#include "vemoextr/profil.h"

#include <cctype>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/system/ktwdesktop.h"
#include "platform/system/ktwpath.h"
#include "vemoextr/profil_catalogue.h"
#include "vemoextr/profil_manager.h"
#include "vemoextr/profildata.h"

namespace {

float Decode_Float_LE(const unsigned char* p) {
    const uint32_t u = static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
                       (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
    float f;
    std::memcpy(&f, &u, sizeof f);
    return f;
}

void Encode_Float_LE(float f, unsigned char* p) {
    uint32_t u;
    std::memcpy(&u, &f, sizeof u);
    p[0] = static_cast<unsigned char>(u);
    p[1] = static_cast<unsigned char>(u >> 8);
    p[2] = static_cast<unsigned char>(u >> 16);
    p[3] = static_cast<unsigned char>(u >> 24);
}

// Name trimmed of blanks on both sides, at most max characters.
std::string Trimmed_Key(const char* name, size_t max) {
    if (!name) return {};
    std::string s(name);
    const size_t a = s.find_first_not_of(' ');
    if (a == std::string::npos) return {};
    const size_t b = s.find_last_not_of(' ');
    s = s.substr(a, b - a + 1);
    if (s.size() > max) s.resize(max);
    return s;
}

std::string Upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// Reads record `index` (0-based): its name (cut at the first blank, 15 characters at most) and,
// when wanted, values and code. false when the read came short.
bool Read_Record(std::FILE* f, int index, std::string* name, float* values, char* code) {
    unsigned char rec[PROFIL_RECORD_SIZE];
    if (std::fseek(f, static_cast<long>(index) * PROFIL_RECORD_SIZE, SEEK_SET) != 0) return false;
    if (std::fread(rec, 1, sizeof rec, f) != sizeof rec) return false;
    if (name) {
        name->clear();
        for (int i = 0; i < PROFIL_NAME_MAX && rec[i] != ' ' && rec[i] != 0; ++i)
            name->push_back(static_cast<char>(rec[i]));
    }
    if (values)
        for (int i = 0; i < PROFIL_VALUE_COUNT; ++i) values[i] = Decode_Float_LE(rec + 16 + 4 * i);
    if (code) {
        std::memcpy(code, rec + 156, 4);
        code[4] = 0;
    }
    return true;
}

void Set_Not_Found(float* values, char* code) {
    if (values)
        for (int i = 0; i < PROFIL_VALUE_COUNT; ++i) values[i] = 0.0f;
    if (code) std::snprintf(code, 8, "%s", "ERR");
}

struct PROFIL_CACHE {
    bool valid = false;
    std::string key;
    int result = 0;
    PROFIL_VALUES values{};
};
PROFIL_CACHE g_cache;

struct REGISTERED_PROFILE {
    int id;
    int profile_class;
    char name[PROFIL_KEY_MAX + 1];
    float values[PROFIL_VALUE_COUNT];
};
std::vector<REGISTERED_PROFILE> g_registry;

// Profile-manager slots to table values.
void Map_Rolled_Slots(const ROLLED_PROFILE* rp, float* v) {
    for (int i = 0; i <= 8; ++i) v[i] = rp->values[i];
    for (int i = 9; i <= 26; ++i) v[i] = rp->values[i + 1];
    v[27] = rp->values[29];
    v[28] = 0.0f;
    for (int i = 29; i <= 33; ++i) v[i] = rp->values[i + 1];
    v[34] = 0.0f;
    for (int i = 24; i <= 33; ++i)
        if (v[i] < 0.0f) v[i] = 0.0f;
}

int Compare_Upper(const std::string& a, const std::string& b) {
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        const int ca = std::toupper(static_cast<unsigned char>(a[i]));
        const int cb = std::toupper(static_cast<unsigned char>(b[i]));
        if (ca != cb) return ca < cb ? -1 : 1;
    }
    if (a.size() == b.size()) return 0;
    return a.size() < b.size() ? -1 : 1;
}

}  // namespace

const char* Profil_Data_File_Path(const char* name, char* buffer, int size) {
    if (!buffer || size < 1) return "";
    buffer[0] = 0;
    const char* data = KTWGetEnv("DATA");
    if (!data || !*data || !name) return buffer;
    const std::string path = KTW_Resolve_Path(std::string(data) + "\\" + name);
    std::snprintf(buffer, static_cast<size_t>(size), "%s", path.c_str());
    return buffer;
}

int Count_Profil_Records(std::FILE* profil) {
    if (!profil) return -1;
    if (std::fseek(profil, 0, SEEK_END) != 0) return -1;
    const long size = std::ftell(profil);
    if (size < 0) return -1;
    if (size % PROFIL_RECORD_SIZE != 0) {
        std::printf("Profile table PROFIL: size %ld is not a multiple of %d bytes; file ignored\n", size,
                    PROFIL_RECORD_SIZE);
        return -1;
    }
    return static_cast<int>(size / PROFIL_RECORD_SIZE);
}

int Find_Profil_Record(const char* name, std::FILE* profil, int count, float values[PROFIL_VALUE_COUNT], char code[8]) {
    Set_Not_Found(values, code);
    if (!name || !profil || count < 1) return 0;
    std::string key(name);
    const size_t blank = key.find(' ');
    if (blank != std::string::npos) key.resize(blank);
    if (key.empty() || key.size() > PROFIL_NAME_MAX) return 0;
    key = Upper(key);
    int lo = 0, hi = count - 1;
    std::string rec_name;
    while (lo <= hi) {
        const int mid = lo + (hi - lo) / 2;
        if (!Read_Record(profil, mid, &rec_name, nullptr, nullptr)) return 0;
        const int c = Compare_Upper(key, rec_name);
        if (c == 0) {
            if (!Read_Record(profil, mid, nullptr, values, code)) {
                Set_Not_Found(values, code);
                return 0;
            }
            return mid + 1;
        }
        if (c < 0) hi = mid - 1;
        else lo = mid + 1;
    }
    return 0;
}

int Is_Profil_Record_Missing(const char* name, std::FILE* profil, int count, float values[PROFIL_VALUE_COUNT],
                             char code[8]) {
    return Find_Profil_Record(name, profil, count, values, code) < 1 ? 1 : 0;
}

void Clear_Profil_Cache() { g_cache = PROFIL_CACHE{}; }

int Get_Profil_Table_Values(const char* name, PROFIL_VALUES* values, char code[8]) {
    const std::string key = Trimmed_Key(name, PROFIL_KEY_MAX);
    if (g_cache.valid && g_cache.key == key) {
        if (values) *values = g_cache.values;
        if (code) std::snprintf(code, 8, "%s", g_cache.values.code);
        return g_cache.result;
    }
    PROFIL_VALUES found{};
    int result = 0;
    if (Is_Profile_Manager_Available()) {
        const ROLLED_PROFILE* rp = key.empty() ? nullptr : Find_Rolled_Profile(key.c_str());
        if (!rp) {
            Set_Not_Found(values ? values->values : nullptr, values ? values->code : nullptr);
            if (code) std::snprintf(code, 8, "%s", "ERR");
            g_cache = PROFIL_CACHE{};
            return 0;
        }
        Map_Rolled_Slots(rp, found.values);
        std::snprintf(found.code, sizeof found.code, "%s", "0   ");
        result = PROFIL_MANAGER_RESULT;
    } else {
        char path[1024];
        Profil_Data_File_Path("PROFIL", path, sizeof path);
        if (!path[0]) {
            g_cache = PROFIL_CACHE{};
            return 0;
        }
        std::FILE* f = std::fopen(path, "rb");
        if (!f) {
            g_cache = PROFIL_CACHE{};
            return 0;
        }
        const int count = Count_Profil_Records(f);
        if (count < 0) {
            std::fclose(f);
            g_cache = PROFIL_CACHE{};
            return 0;
        }
        result = Find_Profil_Record(key.c_str(), f, count, found.values, found.code);
        std::fclose(f);
        if (result < 1) {
            g_cache = PROFIL_CACHE{};
            if (values) *values = found;
            if (code) std::snprintf(code, 8, "%s", found.code);
            return result;
        }
    }
    g_cache.valid = true;
    g_cache.key = key;
    g_cache.result = result;
    g_cache.values = found;
    if (values) *values = found;
    if (code) std::snprintf(code, 8, "%s", found.code);
    return result;
}

int Register_Profile_Name(const char* name) {
    const std::string key = Trimmed_Key(name, PROFIL_KEY_MAX);
    for (const REGISTERED_PROFILE& e : g_registry)
        if (key == e.name) return e.id;
    PROFIL_VALUES v{};
    if (Get_Profil_Table_Values(key.c_str(), &v, nullptr) <= 0) return 0;
    REGISTERED_PROFILE e{};
    try {
        if (g_registry.size() == g_registry.capacity()) g_registry.reserve(g_registry.size() + 10);
    } catch (...) {
        return 0;
    }
    std::snprintf(e.name, sizeof e.name, "%s", key.c_str());
    e.profile_class = Get_Profile_Class(key.c_str());
    std::memcpy(e.values, v.values, sizeof e.values);
    e.id = static_cast<int>(g_registry.size() + 1) | 0x20000;
    g_registry.push_back(e);
    return e.id;
}

namespace {
const REGISTERED_PROFILE* Find_Registered_by_Id(int id) {
    for (const REGISTERED_PROFILE& e : g_registry)
        if (e.id == id) return &e;
    return nullptr;
}
void Copy_Registered_Values(const REGISTERED_PROFILE& e, float* values, int count) {
    if (!values) return;
    for (int i = 0; i < count; ++i) values[i] = i < PROFIL_VALUE_COUNT ? e.values[i] : 0.0f;
}
std::string Fixed_Name(const char* name, int length) {
    if (!name || length < 1) return {};
    const int n = std::min(length, 35);
    std::string s(name, static_cast<size_t>(strnlen(name, static_cast<size_t>(n))));
    return Trimmed_Key(s.c_str(), 35);
}
}  // namespace

int Get_Registered_Profile(const char* name, float values[], int count, int* profile_class) {
    const int id = Register_Profile_Name(name);
    const REGISTERED_PROFILE* e = id ? Find_Registered_by_Id(id) : nullptr;
    if (!e) return 0;
    Copy_Registered_Values(*e, values, count);
    if (profile_class) *profile_class = e->profile_class;
    return id;
}

int Get_Registered_Profile_by_Id(int id, char* name, int size, float values[], int count, int* profile_class) {
    const REGISTERED_PROFILE* e = Find_Registered_by_Id(id);
    if (!e) return 0;
    if (name && size > 0) std::snprintf(name, static_cast<size_t>(size), "%s", e->name);
    Copy_Registered_Values(*e, values, count);
    if (profile_class) *profile_class = e->profile_class;
    return id;
}

void Get_Profil_Table_Values_Fixed(const char* name, int name_length, float values[35], int* result) {
    if (!Is_Profile_Manager_Available()) {
        if (result) *result = -1;
        return;
    }
    PROFIL_VALUES v{};
    const int r = Get_Profil_Table_Values(Fixed_Name(name, name_length).c_str(), &v, nullptr);
    if (r > 0 && values) std::memcpy(values, v.values, sizeof v.values);
    if (result) *result = r;
}

void Register_Profile_Name_Fixed(const char* name, int name_length, int* id) {
    const int r = Register_Profile_Name(Fixed_Name(name, name_length).c_str());
    if (id) *id = r;
}

void Get_Registered_Profile_Fixed(const char* name, int name_length, float* values, const int* count,
                                  int* profile_class, int* id) {
    const int r =
        Get_Registered_Profile(Fixed_Name(name, name_length).c_str(), values, count ? *count : 0, profile_class);
    if (id) *id = r;
}

void Get_Registered_Profile_by_Id_Fixed(const int* id, char* name, int name_length, float* values, const int* count,
                                        int* profile_class, int* result) {
    char buf[PROFIL_KEY_MAX + 1] = {0};
    const int r =
        Get_Registered_Profile_by_Id(id ? *id : 0, buf, sizeof buf, values, count ? *count : 0, profile_class);
    if (name && name_length > 0) {
        const size_t n = strnlen(buf, sizeof buf);
        for (int i = 0; i < name_length; ++i) name[i] = static_cast<size_t>(i) < n ? buf[i] : ' ';
    }
    if (result) *result = r;
}

int Encode_Profil_Record(const char* name, const float values[PROFIL_VALUE_COUNT], const char* code,
                         unsigned char out[PROFIL_RECORD_SIZE]) {
    if (!name || !values || !out) return 0;
    const size_t n = std::strlen(name);
    if (n == 0 || n > PROFIL_NAME_MAX || std::strchr(name, ' ')) return 0;
    std::memset(out, ' ', PROFIL_NAME_FIELD);
    for (size_t i = 0; i < n; ++i)
        out[i] = static_cast<unsigned char>(std::toupper(static_cast<unsigned char>(name[i])));
    for (int i = 0; i < PROFIL_VALUE_COUNT; ++i) Encode_Float_LE(values[i], out + 16 + 4 * i);
    std::memset(out + 156, ' ', 4);
    if (code)
        for (int i = 0; i < 4 && code[i]; ++i) out[156 + i] = static_cast<unsigned char>(code[i]);
    return 1;
}
