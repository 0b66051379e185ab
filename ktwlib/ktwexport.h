// Exchange files of the desktop environment: sections, objects and keyed records.
//
// An exchange text is a sequence of sections ("#ZAV_HEADER", "#ZAV_OBJECTS", "#ZAV_PARAM", ...),
// objects (identity line, optional identity comment, kind line, parameter block, optional object
// comment, optional body, "#ZAV_OBJECT_EOD" after a body) and keyed records ("<ZAV", a key line of
// seven ints joined by "|", a parameter block). Objects are heap records owned by whoever holds
// the pointer and given back with Free_KTWExportObject. Readers return NULL or 0 on bad input and
// leave the reason with its line in Get_KTWExport_Read_Error (ktwlib/ktwparam.h).
// Object types in use: 1 end of block, 2 header, 3 member cut, 4 coordinate system.
#pragma once

#include <cstdio>

#include "ktwlib/ktwparam.h"

struct PTRARR;
struct KTW_EXPORT_BODY_OPS;

struct KTW_EXPORT_OBJECT {
    int type;
    int number;
    int ID;
    char* name;
    char* identity_comment;
    KTW_EXPORT_PARAM params;
    const KTW_EXPORT_BODY_OPS* body_ops;
    void* body;  // managed through body_ops; without a table stored, never written or freed
    char* object_comment;
};

struct KTW_EXPORT_BODY_OPS {
    int code;
    void* (*new_body)(KTW_EXPORT_OBJECT* object);
    void (*free_body)(void* body, const KTW_EXPORT_BODY_OPS* ops);
    void* (*read_body)(std::FILE* file, KTW_EXPORT_OBJECT* object);
    int (*write_body)(std::FILE* file, const void* body, const KTW_EXPORT_BODY_OPS* ops);
};

// Body of code 1: bit 0 of flags set means a parameter block follows in the file.
struct KTW_EXPORT_FLAGS_BODY {
    int flags;
    KTW_EXPORT_PARAM params;
};

struct KTW_EXPORT_KEYED_RECORD;
struct KTW_EXPORT_VALUE_DESCRIPTOR {
    const char* name;
    const char* unit;
    int code;
};
struct KTW_EXPORT_DESCRIPTOR_TABLE {
    int version;  // 2
    int count;    // 13
    const KTW_EXPORT_VALUE_DESCRIPTOR* entries;
};
struct KTW_EXPORT_KEYED_RECORD {
    int key[7];  // -1: any value in a search pattern; key[6] is the record kind 0 .. 3
    KTW_EXPORT_PARAM params;
    int words[3];
    const KTW_EXPORT_DESCRIPTOR_TABLE* descriptor_table;
};

// The flags-body table (code 1).
const KTW_EXPORT_BODY_OPS* Get_KTWExport_Flags_Body_Ops();

// --- Identity of an exchange object -----------------------------------------------------------

void Clear_KTWExportObject_Identity(KTW_EXPORT_OBJECT* object);
int Set_KTWExportObject_Identity(int type, int number, int ID, const char* name, KTW_EXPORT_OBJECT* object);
void Free_KTWExportObject_Identity(KTW_EXPORT_OBJECT* object);
// The object takes text (a heap text of the wrappers, or NULL) over as its identity comment.
int Set_KTWExportObject_Identity_Comment(char* text, KTW_EXPORT_OBJECT* object);
int Read_KTWExportObject_Identity(std::FILE* file, KTW_EXPORT_OBJECT* object);
int Write_KTWExportObject_Identity(std::FILE* file, const KTW_EXPORT_OBJECT* object);

// --- Objects -------------------------------------------------------------------------------------

KTW_EXPORT_OBJECT* New_KTWExportObject(int type, int number, int ID, const char* name, int body_flag, void* body);
void Free_KTWExportObject(KTW_EXPORT_OBJECT* object);
int Write_KTWExportObject(std::FILE* file, const KTW_EXPORT_OBJECT* object);
KTW_EXPORT_OBJECT* Read_KTWExportObject(std::FILE* file);
KTW_EXPORT_OBJECT* Read_KTWExportObject_Header(std::FILE* file);
KTW_EXPORT_OBJECT* New_KTWExportObject_Header();
int Write_KTWExportObject_Header(std::FILE* file, const KTW_EXPORT_OBJECT* header);
int Write_End_Of_KTWExportBlock(std::FILE* file, int number);
int Set_KTWExportObject_Comment(KTW_EXPORT_OBJECT* object, const char* text);
const char* Get_KTWExportObject_Comment(const KTW_EXPORT_OBJECT* object);
// key[0] the ID, key[1] the type.
int Match_KTWExportObject_Key(const KTW_EXPORT_OBJECT* object, const int* key);
// First object of objects matching {ID, type}; none: a line on standard output and NULL.
KTW_EXPORT_OBJECT* Find_KTWExportParam_Obj(const int* key, const PTRARR* objects);
KTW_EXPORT_OBJECT* Lookup_KTWExportParam_Obj(int type, int ID, const PTRARR* objects);

// --- Sections ------------------------------------------------------------------------------------

const char* Get_KTWExport_Section_Marker(int index);
int Write_KTWExport_Section_Marker(std::FILE* file, int index);
int Find_KTWExport_Section_Marker(std::FILE* file, int index, int from_start);

// --- Keyed records -------------------------------------------------------------------------------

KTW_EXPORT_KEYED_RECORD* New_KTWExport_Keyed_Record();
int Init_KTWExport_Keyed_Record(KTW_EXPORT_KEYED_RECORD* record);
int Init_KTWExport_Keyed_Record_Head(KTW_EXPORT_KEYED_RECORD* record);
int Resize_KTWExport_Record_Params(KTW_EXPORT_KEYED_RECORD* record, int ints, int doubles, int strings);
void Free_KTWExport_Record_Params(KTW_EXPORT_KEYED_RECORD* record);
void Free_KTWExport_Keyed_Record(KTW_EXPORT_KEYED_RECORD* record);
int Get_KTWExport_Key_Part(const int* key, int index);
int Match_KTWExport_Key(const int* key, const int* pattern);
int Get_KTWExport_Record_Int(const KTW_EXPORT_KEYED_RECORD* record, int index);
double Get_KTWExport_Record_Double(const KTW_EXPORT_KEYED_RECORD* record, int index);
const char* Get_KTWExport_Record_String(const KTW_EXPORT_KEYED_RECORD* record, int index);
int Write_KTWExport_Keyed_Record(std::FILE* file, const KTW_EXPORT_KEYED_RECORD* record);
int Write_KTWExport_Keyed_Marker(std::FILE* file);
int Write_KTWExport_Key(std::FILE* file, const int* key);
int Find_KTWExport_Keyed_Marker(std::FILE* file, int from_start);
int Read_KTWExport_Key(std::FILE* file, int* key);
int Read_KTWExport_Keyed_Record(std::FILE* file, const int* pattern, KTW_EXPORT_KEYED_RECORD* record);

// --- Descriptor tables ---------------------------------------------------------------------------

const KTW_EXPORT_DESCRIPTOR_TABLE* Get_KTWExport_Descriptor_Table(int kind);
const KTW_EXPORT_DESCRIPTOR_TABLE* Get_KTWExport_Record_Descriptor_Table(const KTW_EXPORT_KEYED_RECORD* record);
int Find_KTWExport_Descriptor_Index(const KTW_EXPORT_DESCRIPTOR_TABLE* table, int code);
const KTW_EXPORT_VALUE_DESCRIPTOR* Find_KTWExport_Descriptor_Entry(const KTW_EXPORT_DESCRIPTOR_TABLE* table, int code);
int Get_KTWExport_Record_Doubles(const KTW_EXPORT_KEYED_RECORD* record, const int* codes, int count, double* out);
double Get_KTWExport_Record_kmod(const KTW_EXPORT_KEYED_RECORD* record);
int Get_KTWExport_Record_First_Int(const KTW_EXPORT_KEYED_RECORD* record);

// --- Whole files ---------------------------------------------------------------------------------

// Writes an exchange file in one piece: write(file, data) fills the replacement of path
// (KTW_Open_Replacement, platform/system/ktwfile.h), which takes the place of the old file
// whole. 1 on success; when write returns 0 or the file cannot be written the scratch file is
// removed (the cause on standard error) and an existing file at path stays byte for byte as it was.
[[nodiscard]] int Write_KTWExport_File(const char* path, int (*write)(std::FILE* file, void* data), void* data);
