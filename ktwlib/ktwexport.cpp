/*
 * Writes and reads the text format of exchange objects and keyed records, and looks up values in
 * them. An object goes out as identity, kind number, parameters, optional comment and optional
 * body; the reader expects the same order, so both sides must change together. Bodies are handled
 * through a table of functions, and the flags body is the kind defined here. A keyed record
 * follows a "<ZAV" line with a seven-part key, whose last part selects the descriptor table that
 * turns value codes into positions. The object reader returns null on failure and frees what it
 * had built.
 */
#include "ktwlib/ktwexport.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "base/compfile.h"
#include "base/mem.h"
#include "base/strhelp.h"
#include "ktwlib/ktwtext.h"
#include "ktwlib/ptrarr.h"
#include "platform/system/ktwdesktop.h"
#include "platform/system/ktwfile.h"

namespace {

// Bit in the kind number that announces an object comment; the other bits are the body code. A
// flags body with a comment is written as 0x10000001, which is 268435457 in decimal.
constexpr int kCommentFlag = 0x10000000;
// Entry 0 also serves for any index outside 0 to 4.
constexpr const char* kMarkers[] = {"#ZAV_??????", "#ZAV_HEADER", "#ZAV_EINWNCHW", "#ZAV_OBJECTS", "#ZAV_PARAM"};
constexpr int kKeyLength = 7;
constexpr int kKeyLine = 512;

// --- Flags body ---
void* Flags_New(KTW_EXPORT_OBJECT* object) {
    if (object == nullptr) return nullptr;
    auto* body = static_cast<KTW_EXPORT_FLAGS_BODY*>(MEM_CALLOC(1, sizeof(KTW_EXPORT_FLAGS_BODY)));
    return body;
}
void Flags_Free(void* body, const KTW_EXPORT_BODY_OPS*) {
    if (body == nullptr) return;
    auto* flags = static_cast<KTW_EXPORT_FLAGS_BODY*>(body);
    Free_KTWExportParam(&flags->params);
    MEM_FREE(flags);
}
// Bit 0 of the flags says whether a parameter block follows: flags 3 reads one, flags 2 does not.
// Flags_Write tests the same bit, so the two must stay alike.
void* Flags_Read(std::FILE* file, KTW_EXPORT_OBJECT* object) {
    auto* body = static_cast<KTW_EXPORT_FLAGS_BODY*>(Flags_New(object));
    if (body == nullptr) return nullptr;
    if (!Scan_KTWExport_Int(file, 10, &body->flags) ||
        ((body->flags & 1) && !Read_KTWExportParam(file, 0, 0, 0, &body->params, 1))) {
        Flags_Free(body, nullptr);
        return nullptr;
    }
    return body;
}
int Flags_Write(std::FILE* file, const void* body, const KTW_EXPORT_BODY_OPS*) {
    if (file == nullptr || body == nullptr) return 0;
    const auto* flags = static_cast<const KTW_EXPORT_FLAGS_BODY*>(body);
    if (std::fprintf(file, "%d\n", flags->flags) < 0) return 0;
    if ((flags->flags & 1) && !Write_KTWExportParam(file, &flags->params)) return 0;
    return 1;
}
// The leading 1 is the code that goes into the kind number, and Read_KTWExportObject compares with
// the same 1.
const KTW_EXPORT_BODY_OPS kFlagsOps = {1, Flags_New, Flags_Free, Flags_Read, Flags_Write};

// --- Descriptor tables (names and units in code-page bytes) ---
const KTW_EXPORT_VALUE_DESCRIPTOR kEntries02[] = {
    {"ul", "mm", 0},       {"um", "mm", 1},       {"un", "mm", 2},    {"vl", "\x89", 3},  {"vm", "\x89", 4},
    {"vn", "\x89", 5},     {"N", "kN", 6},        {"V\xC1", "kN", 7}, {"V\xD3", "kN", 8}, {"T", "kN/m", 9},
    {"M\xC1", "kN/m", 10}, {"M\xD3", "kN/m", 11}, {"kmod", "-", 24}};
// The place of an entry is the place of its value among the record's doubles, so entries must not
// be reordered. Code 15 stands at index 3 and is read from double 3; kmod has code 24 and index 12
// in both lists.
const KTW_EXPORT_VALUE_DESCRIPTOR kEntries13[] = {
    {"ur", "mm", 12},    {"us", "mm", 13},    {"ut", "mm", 14},  {"vr", "\x89", 15}, {"vs", "\x89", 16},
    {"vt", "\x89", 17},  {"APr", "kN", 18},   {"APs", "kN", 19}, {"APt", "kN", 20},  {"AMr", "kN/m", 21},
    {"AMs", "kN/m", 22}, {"AMt", "kN/m", 23}, {"kmod", "-", 24}};
// The 13 is the number of entries the lookup walks through and must match the list.
const KTW_EXPORT_DESCRIPTOR_TABLE kTable02 = {2, 13, kEntries02};
const KTW_EXPORT_DESCRIPTOR_TABLE kTable13 = {2, 13, kEntries13};

// Built once on first use and kept for the whole run. All callers share this object, so none may
// free it.
KTW_EXPORT_OBJECT* End_Object() {
    static KTW_EXPORT_OBJECT* end = [] {
        auto* object = static_cast<KTW_EXPORT_OBJECT*>(MEM_CALLOC(1, sizeof(KTW_EXPORT_OBJECT)));
        Set_KTWExportObject_Identity(1, 0, -1, "End_Of_KTWExportBlock", object);
        return object;
    }();
    return end;
}

int Write_Comment(std::FILE* file, const char* text, const char* end_line) {
    return Write_Text_Block(file, text) && std::fprintf(file, "%s\n", end_line) >= 0;
}

// Makes an empty text the same as a missing one for the header's strings.
const char* Or_None(const char* text) { return text != nullptr && text[0] != '\0' ? text : nullptr; }

// Fits the typed comparison to the untyped callback of PtrArr_Find; the key is {ID, type}, in that
// order.
int Match_Object(const void* item, const void* key) {
    return Match_KTWExportObject_Key(static_cast<const KTW_EXPORT_OBJECT*>(item), static_cast<const int*>(key));
}

}  // namespace

const KTW_EXPORT_BODY_OPS* Get_KTWExport_Flags_Body_Ops() { return &kFlagsOps; }

// With body_flag 1 the object takes over the body, or makes an empty one when none is given, and
// frees it later. With another flag the body is only stored: it has no functions, so it is neither
// written nor freed here and stays the caller's.
KTW_EXPORT_OBJECT* New_KTWExportObject(int type, int number, int ID, const char* name, int body_flag, void* body) {
    auto* object = static_cast<KTW_EXPORT_OBJECT*>(MEM_CALLOC(1, sizeof(KTW_EXPORT_OBJECT)));
    if (body_flag == 1) {
        object->body_ops = &kFlagsOps;
        object->body = body != nullptr ? body : kFlagsOps.new_body(object);
    } else {
        object->body = body;
    }
    if (!Set_KTWExportObject_Identity(type, number, ID, name, object)) {
        Free_KTWExportObject(object);
        return nullptr;
    }
    return object;
}

// Accepts null and partly built objects, which the reader's failure path relies on. A body without
// functions is left alone.
void Free_KTWExportObject(KTW_EXPORT_OBJECT* object) {
    if (object == nullptr) return;
    if (object->body_ops != nullptr && object->body != nullptr)
        object->body_ops->free_body(object->body, object->body_ops);
    Free_KTWExportObject_Identity(object);
    Free_KTWExportParam(&object->params);
    Free_Text_Block(object->object_comment);
    MEM_FREE(object);
}

int Write_KTWExportObject(std::FILE* file, const KTW_EXPORT_OBJECT* object) {
    if (file == nullptr || object == nullptr) return 0;
    if (std::fputc('\n', file) == EOF) return 0;
    if (!Write_KTWExportObject_Identity(file, object)) return 0;
    const int code = object->body_ops ? object->body_ops->code : 0;
    // The comment is announced ahead of its text, because the reader must know before it gets
    // there whether one follows.
    const int kind = code | (object->object_comment ? kCommentFlag : 0);
    if (std::fprintf(file, "%d\n", kind) < 0) return 0;
    if (!Write_KTWExportParam(file, &object->params)) return 0;
    if (object->object_comment && !Write_Comment(file, object->object_comment, "#ZAV_OBJECT_EOC")) return 0;
    if (object->body_ops && object->body && !object->body_ops->write_body(file, object->body, object->body_ops))
        return 0;
    // Only objects with a body code get this end line; for kind 0 the reader returns without
    // looking for one.
    if (code != 0 && std::fputs("\n#ZAV_OBJECT_EOD\n", file) == EOF) return 0;
    return std::ferror(file) ? 0 : 1;
}

// Reads one object from the current position; the caller owns the result and releases it with
// Free_KTWExportObject.
KTW_EXPORT_OBJECT* Read_KTWExportObject(std::FILE* file) {
    if (file == nullptr) return nullptr;
    auto* object = static_cast<KTW_EXPORT_OBJECT*>(MEM_CALLOC(1, sizeof(KTW_EXPORT_OBJECT)));
    // Common way out on failure: notes the reason if one is given and frees the half-read object.
    // Null is passed where the called reader is left to report its own error.
    auto fail = [&](const char* what) -> KTW_EXPORT_OBJECT* {
        if (what) Note_KTWExport_Read_Error(file, what);
        Free_KTWExportObject(object);
        return nullptr;
    };
    if (!Read_KTWExportObject_Identity(file, object)) return fail(nullptr);
    int kind = 0;
    if (!Scan_KTWExport_Int(file, 10, &kind)) return fail("Objektkennzahl erwartet");
    if (!Read_KTWExportParam(file, 0, 0, 0, &object->params, 1)) return fail(nullptr);
    if (kind & kCommentFlag) {
        // The flag must be taken out before the comparisons below, or a commented object would
        // match neither kind 0 nor kind 1.
        kind &= ~kCommentFlag;
        object->object_comment = Read_Text_Block(file);
        if (!Find_Line_Starting_with(file, "#ZAV_OBJECT_EOC", 0))
            return fail("Ende des Objektkommentars \"#ZAV_OBJECT_EOC\" fehlt");
    }
    if (kind == 0) return object;
    if (kind == 1) {
        object->body_ops = &kFlagsOps;
        object->body = kFlagsOps.read_body(file, object);
    }
    // A kind other than 0 and 1 gets no body; its lines are skipped up to this marker, so the next
    // object can still be read.
    if (!Find_Line_Starting_with(file, "#ZAV_OBJECT_EOD", 0)) return fail("Objektende \"#ZAV_OBJECT_EOD\" fehlt");
    return object;
}

// The object is consumed from the file even when it is not of type 2 and is dropped, so the caller
// cannot read it again without moving back.
KTW_EXPORT_OBJECT* Read_KTWExportObject_Header(std::FILE* file) {
    KTW_EXPORT_OBJECT* object = Read_KTWExportObject(file);
    if (object == nullptr) return nullptr;
    if (object->type != 2) {
        Free_KTWExportObject(object);
        return nullptr;
    }
    // Brings the counts to the 3 integers and 6 strings that New_KTWExportObject_Header fills,
    // whatever the file contained.
    Resize_KTWExportParam(&object->params, 3, 0, 6);
    return object;
}

// Describes the current component: the integers are 1, application number and object id; the
// strings run from file name to version, with null for an empty one.
KTW_EXPORT_OBJECT* New_KTWExportObject_Header() {
    KTW_EXPORT_OBJECT* header = New_KTWExportObject(2, 1, 0, "KTWExportObject_Header", 0, nullptr);
    if (header == nullptr) return nullptr;
    const int ints[3] = {1, CurOb_Application_Number(), CurOb_Object_Id()};
    const char* strings[6] = {Or_None(CurOb_Filername()),     Or_None(CurOb_Basicname()),
                              Or_None(CurOb_Suffixname()),    Or_None(CurOb_Programname()),
                              Or_None(CurOb_Programstring()), Or_None(CurOb_Versionstring())};
    Resize_KTWExportParam(&header->params, 3, 0, 6);
    Set_KTWExportParam_Arrays(&header->params, ints, nullptr, 3, nullptr, nullptr, nullptr, 0, nullptr, strings,
                              nullptr, 6, nullptr);
    return header;
}

// Without a header one is made from the current component for this call only and freed again. If
// it cannot be made, the write gets null and returns 0.
int Write_KTWExportObject_Header(std::FILE* file, const KTW_EXPORT_OBJECT* header) {
    if (file == nullptr) return 0;
    if (header != nullptr) return Write_KTWExportObject(file, header);
    KTW_EXPORT_OBJECT* made = New_KTWExportObject_Header();
    const int ok = Write_KTWExportObject(file, made);
    Free_KTWExportObject(made);
    return ok;
}

// Writes the number into the shared end object, so each call replaces the number of the one
// before.
int Write_End_Of_KTWExportBlock(std::FILE* file, int number) {
    KTW_EXPORT_OBJECT* end = End_Object();
    if (file == nullptr || end == nullptr) return 0;
    end->number = number;
    return Write_KTWExportObject(file, end);
}

// Keeps its own buffer made from the text. The old comment is freed first, so text must not point
// into it. Null or an empty text just removes the comment.
int Set_KTWExportObject_Comment(KTW_EXPORT_OBJECT* object, const char* text) {
    if (object == nullptr) return 0;
    Free_Text_Block(object->object_comment);
    object->object_comment = nullptr;
    if (text != nullptr && text[0] != '\0')
        object->object_comment = New_Text_Buffer(text, static_cast<int>(std::strlen(text)));
    return 1;
}

const char* Get_KTWExportObject_Comment(const KTW_EXPORT_OBJECT* object) {
    return object ? object->object_comment : nullptr;
}

int Match_KTWExportObject_Key(const KTW_EXPORT_OBJECT* object, const int* key) {
    return object != nullptr && key != nullptr && key[0] == object->ID && key[1] == object->type;
}

// Takes type before ID, while the key built here has ID first.
KTW_EXPORT_OBJECT* Lookup_KTWExportParam_Obj(int type, int ID, const PTRARR* objects) {
    if (objects == nullptr) return nullptr;
    const int key[2] = {ID, type};
    return static_cast<KTW_EXPORT_OBJECT*>(PtrArr_Find(objects, key, Match_Object, nullptr));
}

// Takes the key as {ID, type} and, unlike Lookup_KTWExportParam_Obj, prints a message when nothing
// is found.
KTW_EXPORT_OBJECT* Find_KTWExportParam_Obj(const int* key, const PTRARR* objects) {
    if (key == nullptr || objects == nullptr) return nullptr;
    KTW_EXPORT_OBJECT* found = Lookup_KTWExportParam_Obj(key[1], key[0], objects);
    if (found == nullptr) std::printf("Find_KTWExportParam_Obj: (type=%d, ID=%d) nicht gefunden\n", key[1], key[0]);
    return found;
}

// --- Sections ---

const char* Get_KTWExport_Section_Marker(int index) { return index >= 0 && index <= 4 ? kMarkers[index] : kMarkers[0]; }

int Write_KTWExport_Section_Marker(std::FILE* file, int index) {
    if (file == nullptr) return 0;
    return std::fprintf(file, "\n%s\n", Get_KTWExport_Section_Marker(index)) >= 0;
}

int Find_KTWExport_Section_Marker(std::FILE* file, int index, int from_start) {
    return Find_Line_Starting_with(file, Get_KTWExport_Section_Marker(index), from_start);
}

// --- Keyed records ---

KTW_EXPORT_KEYED_RECORD* New_KTWExport_Keyed_Record() {
    auto* record = static_cast<KTW_EXPORT_KEYED_RECORD*>(MEM_CALLOC(1, sizeof(KTW_EXPORT_KEYED_RECORD)));
    Init_KTWExport_Keyed_Record(record);
    return record;
}

// Also safe on a failed allocation: the head returns 0 for null, so New_KTWExport_Keyed_Record
// then simply returns null.
int Init_KTWExport_Keyed_Record(KTW_EXPORT_KEYED_RECORD* record) {
    if (!Init_KTWExport_Keyed_Record_Head(record)) return 0;
    for (int& w : record->words) w = 0;
    record->descriptor_table = nullptr;
    return 1;
}

// -1 marks a key part as not set; in a pattern the same value matches anything.
int Init_KTWExport_Keyed_Record_Head(KTW_EXPORT_KEYED_RECORD* record) {
    if (record == nullptr) return 0;
    for (int& k : record->key) k = -1;
    Init_KTWExportParam(&record->params);
    return 1;
}

int Resize_KTWExport_Record_Params(KTW_EXPORT_KEYED_RECORD* record, int ints, int doubles, int strings) {
    return record ? Resize_KTWExportParam(&record->params, ints, doubles, strings) : 0;
}
void Free_KTWExport_Record_Params(KTW_EXPORT_KEYED_RECORD* record) {
    if (record) Free_KTWExportParam(&record->params);
}
void Free_KTWExport_Keyed_Record(KTW_EXPORT_KEYED_RECORD* record) {
    if (record == nullptr) return;
    Free_KTWExportParam(&record->params);
    MEM_FREE(record);
}

int Get_KTWExport_Key_Part(const int* key, int index) {
    return key != nullptr && index >= 0 && index < kKeyLength ? key[index] : 0;
}

// The pattern {5, -1, -1, -1, -1, -1, 2} accepts key 5|1|0|0|0|0|2 and refuses 5|1|0|0|0|0|3. A
// null pattern accepts every key, a null key matches nothing.
int Match_KTWExport_Key(const int* key, const int* pattern) {
    if (key == nullptr) return 0;
    if (pattern == nullptr) return 1;
    for (int i = 0; i < kKeyLength; ++i)
        if (pattern[i] != -1 && pattern[i] != key[i]) return 0;
    return 1;
}

int Get_KTWExport_Record_Int(const KTW_EXPORT_KEYED_RECORD* record, int index) {
    return record ? Get_KTWExportParam_Int(&record->params, index) : 0;
}
double Get_KTWExport_Record_Double(const KTW_EXPORT_KEYED_RECORD* record, int index) {
    return record ? Get_KTWExportParam_Double(&record->params, index) : 0.0;
}
const char* Get_KTWExport_Record_String(const KTW_EXPORT_KEYED_RECORD* record, int index) {
    return record ? Get_KTWExportParam_String(&record->params, index) : "";
}

int Write_KTWExport_Keyed_Marker(std::FILE* file) { return file && std::fputs("\n<ZAV\n", file) != EOF; }

// Seven numbers with six bars between them on one line, the form Read_KTWExport_Key splits again.
int Write_KTWExport_Key(std::FILE* file, const int* key) {
    if (file == nullptr || key == nullptr) return 0;
    if (std::fprintf(file, "%d", key[0]) < 0) return 0;
    for (int i = 1; i < kKeyLength; ++i)
        if (std::fprintf(file, "|%d", key[i]) < 0) return 0;
    return std::fputc('\n', file) != EOF;
}

int Write_KTWExport_Keyed_Record(std::FILE* file, const KTW_EXPORT_KEYED_RECORD* record) {
    if (file == nullptr || record == nullptr) return 0;
    return Write_KTWExport_Keyed_Marker(file) && Write_KTWExport_Key(file, record->key) &&
           Write_KTWExportParam(file, &record->params);
}

int Find_KTWExport_Keyed_Marker(std::FILE* file, int from_start) {
    return Find_Line_Starting_with(file, "<ZAV", from_start);
}

// Parses the line after the marker. A short key is accepted: 5|2 gives 5, 2 and five times -1. An
// empty or non-numeric part, or another separator, fails, with the parts read so far left in key.
int Read_KTWExport_Key(std::FILE* file, int* key) {
    if (file == nullptr || key == nullptr) return 0;
    for (int i = 0; i < kKeyLength; ++i) key[i] = -1;
    char line[kKeyLine];
    int c = std::fgetc(file);
    while (c == ' ' || c == '\t' || c == '\n' || c == '\r') c = std::fgetc(file);
    if (c == EOF) return 0;
    // The loop has taken the first character of the key line, so it goes back before the line is
    // read as a whole.
    std::ungetc(c, file);
    if (Read_Text_Line(file, line, kKeyLine) < 1) return 0;
    const char* at = line;
    for (int i = 0;; ++i) {
        char* end = nullptr;
        const long v = std::strtol(at, &end, 10);
        // end equals at when no digits were found. The range test protects the cast to int where
        // long has 64 bits; the lower limit is put as a subtraction because 2147483648 does not
        // fit a 32-bit long.
        if (end == at || v < -2147483647L - 1 || v > 2147483647L) return 0;
        if (i < kKeyLength) key[i] = static_cast<int>(v);
        if (*end == '\0' || *end == '\r') return 1;
        if (*end != '|') return 0;
        if (i + 1 == kKeyLength) return 1;  // the rest of the line is not part of the key
        at = end + 1;
    }
}

// Goes forward to the next record whose key fits the pattern, so repeated calls step through all
// matching records. A faulty key line ends the search, even if later records would fit.
// record->key is overwritten by each key read, also when the call returns 0.
int Read_KTWExport_Keyed_Record(std::FILE* file, const int* pattern, KTW_EXPORT_KEYED_RECORD* record) {
    if (file == nullptr || record == nullptr) return 0;
    for (;;) {
        // No further marker is the normal end of the search and is not noted as an error here.
        if (!Find_KTWExport_Keyed_Marker(file, 0)) return 0;
        if (!Read_KTWExport_Key(file, record->key))
            return Note_KTWExport_Read_Error(file, "Schluesselzeile fehlerhaft");
        if (Match_KTWExport_Key(record->key, pattern)) break;
    }
    return Read_KTWExportParam(file, 0, 0, 0, &record->params, 1);
}

// --- Descriptor tables ---

const KTW_EXPORT_DESCRIPTOR_TABLE* Get_KTWExport_Descriptor_Table(int kind) {
    // Kinds 2 and 3 share the tables of 0 and 1; the kmod and first-integer readers below answer
    // for 2 and 3 only.
    if (kind == 0 || kind == 2) return &kTable02;
    if (kind == 1 || kind == 3) return &kTable13;
    return nullptr;
}

const KTW_EXPORT_DESCRIPTOR_TABLE* Get_KTWExport_Record_Descriptor_Table(const KTW_EXPORT_KEYED_RECORD* record) {
    return record ? Get_KTWExport_Descriptor_Table(record->key[6]) : nullptr;
}

// Returns the position in the table, not the code: code 14 gives 2 in the second table and -1 in
// the first.
int Find_KTWExport_Descriptor_Index(const KTW_EXPORT_DESCRIPTOR_TABLE* table, int code) {
    if (table == nullptr) return -1;
    for (int i = 0; i < table->count; ++i)
        if (table->entries[i].code == code) return i;
    return -1;
}

const KTW_EXPORT_VALUE_DESCRIPTOR* Find_KTWExport_Descriptor_Entry(const KTW_EXPORT_DESCRIPTOR_TABLE* table, int code) {
    const int i = Find_KTWExport_Descriptor_Index(table, code);
    return i < 0 ? nullptr : &table->entries[i];
}

// Fills out with the doubles for the given codes, or with the first count doubles when codes is
// null. Without a record, or with codes but no table, all of out becomes 0.0 and the result is 0.
int Get_KTWExport_Record_Doubles(const KTW_EXPORT_KEYED_RECORD* record, const int* codes, int count, double* out) {
    auto zero = [&] {
        for (int j = 0; out != nullptr && j < count; ++j) out[j] = 0.0;
        return 0;
    };
    if (record == nullptr || out == nullptr) return zero();
    // A table set on the record goes before the one chosen by the last key part.
    const KTW_EXPORT_DESCRIPTOR_TABLE* table =
        record->descriptor_table ? record->descriptor_table : Get_KTWExport_Record_Descriptor_Table(record);
    if (table == nullptr && codes != nullptr) return zero();
    for (int j = 0; j < count; ++j) {
        const int position = codes ? Find_KTWExport_Descriptor_Index(table, codes[j]) : j;
        // An unknown code yields 0.0 and the call still returns 1, so the caller cannot tell it
        // from a stored zero.
        out[j] = position < 0 ? 0.0 : Get_KTWExportParam_Double(&record->params, position);
    }
    return 1;
}

// Reads index 12 directly, the place of kmod in both descriptor tables; moving that entry means
// changing this number too.
double Get_KTWExport_Record_kmod(const KTW_EXPORT_KEYED_RECORD* record) {
    return record && (record->key[6] == 2 || record->key[6] == 3) ? Get_KTWExportParam_Double(&record->params, 12)
                                                                  : 0.0;
}

int Get_KTWExport_Record_First_Int(const KTW_EXPORT_KEYED_RECORD* record) {
    return record && (record->key[6] == 2 || record->key[6] == 3) ? Get_KTWExportParam_Int(&record->params, 0) : 0;
}

// --- Whole files ---

int Write_KTWExport_File(const char* path, int (*write)(std::FILE* file, void* data), void* data) {
    if (path == nullptr || path[0] == '\0' || write == nullptr) return 0;
    std::FILE* file = KTW_Open_Replacement(path, "wb");
    if (file == nullptr) return 0;
    // The callback must leave the file open, since it is handed on afterwards to be committed or
    // discarded. Only a nonzero result commits.
    if (!write(file, data)) {
        KTW_Discard_Replacement(file);
        return 0;
    }
    return KTW_Commit_Replacement(file) == 0 ? 1 : 0;
}

// --- Identity ------------------------------------------------------------------------------------

void Clear_KTWExportObject_Identity(KTW_EXPORT_OBJECT* object) {
    // Drops the pointers without freeing them, so it suits a fresh object; one that already owns a
    // name needs Free_KTWExportObject_Identity first.
    if (object == nullptr) return;
    object->type = 0;
    object->number = 0;
    object->ID = 0;
    object->name = nullptr;
    object->identity_comment = nullptr;
}

int Set_KTWExportObject_Identity(int type, int number, int ID, const char* name, KTW_EXPORT_OBJECT* object) {
    if (object == nullptr) return 0;
    object->type = type;
    object->number = number;
    object->ID = ID;
    // The old name goes before the new one is copied, so name must not be the object's own.
    MEM_FREE(object->name);
    object->name = MEM_STRDUP(name);
    return 1;
}

void Free_KTWExportObject_Identity(KTW_EXPORT_OBJECT* object) {
    if (object == nullptr) return;
    MEM_FREE(object->name);
    // Set to null because a failed identity read comes here twice: once from the identity reader
    // and again when Read_KTWExportObject frees the whole object.
    object->name = nullptr;
    Free_Text_Block(object->identity_comment);
    object->identity_comment = nullptr;
}

// Takes over the text itself instead of copying it, unlike Set_KTWExportObject_Comment. Setting
// the same pointer again must not free it, hence the comparison.
int Set_KTWExportObject_Identity_Comment(char* text, KTW_EXPORT_OBJECT* object) {
    if (object == nullptr) return 0;
    if (object->identity_comment != text) Free_Text_Block(object->identity_comment);
    object->identity_comment = text;
    return 1;
}

int Read_KTWExportObject_Identity(std::FILE* file, KTW_EXPORT_OBJECT* object) {
    if (file == nullptr || object == nullptr) return 0;
    Clear_KTWExportObject_Identity(object);
    int type = 0;
    int number = 0;
    // Base 0 lets the prefix decide, because the type is written in hexadecimal, such as 0x2 for a
    // header; the number after it is plain decimal.
    if (!Scan_KTWExport_Int(file, 0, &type)) return Note_KTWExport_Read_Error(file, "Objektart erwartet");
    if (!Scan_KTWExport_Int(file, 10, &number)) return Note_KTWExport_Read_Error(file, "Objektnummer erwartet");
    constexpr int kNameBuffer = 200;
    char name[kNameBuffer];
    // An unreadable name does not fail the object; it just becomes empty.
    if (Read_Delimited_String(file, name, kNameBuffer, 0xAE, 0xAF) < 0) name[0] = '\0';
    // ID and comment flag from the rest of the line; both start at 0.
    int rest[2] = {0, 0};
    Read_Line_Ints(file, rest, 2);
    object->type = type;
    object->number = number;
    object->ID = rest[0];
    object->name = MEM_STRDUP(name);
    if (rest[1] & 1) {
        object->identity_comment = Read_Text_Block(file);
        if (!Find_Line_Starting_with(file, "#EOC", 0)) {
            Free_KTWExportObject_Identity(object);
            return Note_KTWExport_Read_Error(file, "Ende des Kennungskommentars \"#EOC\" fehlt");
        }
    }
    return 1;
}

// A header gives 0x2 1, its name between the marks, then 0 0 for ID and comment flag. With a
// comment the last number is 1, and the text block and "#EOC" follow.
int Write_KTWExportObject_Identity(std::FILE* file, const KTW_EXPORT_OBJECT* object) {
    if (file == nullptr || object == nullptr) return 0;
    if (std::fprintf(file, "0x%x %d ", static_cast<unsigned>(object->type), object->number) < 0) return 0;
    if (Write_Guillemet_String(file, object->name) != 0) return 0;
    if (std::fprintf(file, " %d %d\n", object->ID, object->identity_comment ? 1 : 0) < 0) return 0;
    if (object->identity_comment != nullptr) {
        if (!Write_Text_Block(file, object->identity_comment)) return 0;
        if (std::fputs("#EOC\n", file) == EOF) return 0;
    }
    return std::ferror(file) ? 0 : 1;
}
