// User cross-sections of the sibling cross-section program 7K-XAMO: the user-section store of
// the process, the exchange with the program, the store file <base4><n>.ZXM, the reading of a
// block's text and the writer of the user cross-section file XAMO.EIN.
//
// A block holds the whole exchange text the program wrote (its sections OBJECT, NODES, LINES,
// NEWLINES, FEMVALUES, POLYS, VALUES, PICTURE at the beginning of a line after a line feed).
// Blocks are heap records owned by the store (a doubly linked list in the order of creation);
// a block's number is its 1-based position. Profile descriptions hold counted references.
// Numbers in the texts are in cm. All state is module state; single-threaded.
#pragma once

#include <cstdio>

inline constexpr int XAMO_BLOCK_NAME_LENGTH = 24;
inline constexpr int XAMO_SETTING_LENGTH = 100;

inline constexpr int XAMO_KIND_EMPTY = 0;
inline constexpr int XAMO_KIND_LINE_MODEL = 1;  // thin-walled node/line model
inline constexpr int XAMO_KIND_POLYGON = 2;     // thick-walled polygon model

struct XAMO_SECTION_BLOCK {
    int kind;
    int size;  // bytes of text including its terminating zero; 0 without text
    int references;
    int print_mark;
    char name[XAMO_BLOCK_NAME_LENGTH + 1];  // exactly 24 characters, blank-padded
    char* text;                             // owned, zero-terminated, or null
    XAMO_SECTION_BLOCK* previous;
    XAMO_SECTION_BLOCK* next;
};

// ---- store and blocks ----
XAMO_SECTION_BLOCK* New_XAMO_Block();
void Delete_XAMO_Block(XAMO_SECTION_BLOCK* block);
XAMO_SECTION_BLOCK* Copy_XAMO_Block(const XAMO_SECTION_BLOCK* block);
XAMO_SECTION_BLOCK* Add_XAMO_Block_Reference(XAMO_SECTION_BLOCK* block, int delta);
// An equal older block takes over the references of block, which is deleted; that one is returned.
XAMO_SECTION_BLOCK* Merge_XAMO_Block(XAMO_SECTION_BLOCK* block);
int Compare_XAMO_Blocks(const XAMO_SECTION_BLOCK* a, const XAMO_SECTION_BLOCK* b);  // 0 equal
void Purge_XAMO_Blocks();
int Get_XAMO_Block_Number(const XAMO_SECTION_BLOCK* block);
XAMO_SECTION_BLOCK* Get_XAMO_Block(int number);
int Count_XAMO_Blocks();
int Get_XAMO_Block_Kind(const XAMO_SECTION_BLOCK* block);
const char* Get_XAMO_Block_Name(const XAMO_SECTION_BLOCK* block);
int Rename_XAMO_Block(XAMO_SECTION_BLOCK* block, const char* name);
void Unmark_XAMO_Blocks();
void Mark_XAMO_Block(XAMO_SECTION_BLOCK* block);
// Sets the block's text (a copy of length bytes) with kind and name, as an answer would.
void Set_XAMO_Block_Text(XAMO_SECTION_BLOCK* block, const char* text, int length);
// Deletes every block (whatever its references).
void Clear_XAMO_Store();

// ---- block text ----
// 1 when a line (after a line feed) begins with keyword: the number behind it goes to count (0
// when none), the line cursor to the next line. 0 without text or such a line.
int Find_XAMO_Block_Section(const XAMO_SECTION_BLOCK* block, const char* keyword, int* count);
// The line at the cursor (ends at the next line feed, not at a zero), the cursor moved on; null
// at the end of the text.
const char* Next_XAMO_Block_Line();
// 1 when below the first "VALUES" line a line begins with key (4 characters) followed by a number.
int Get_XAMO_Block_Value(const XAMO_SECTION_BLOCK* block, const char key[4], double* value);

// ---- exchange with the program ----
// Starts "<EXEC>\7K-XAMO\Xolt.EXE" {program, mode, exchange file, caller id, modeller "1"/"0"}
// on the exchange file (with the block's text when its kind shares a bit with mode) and takes
// its answer: the given block filled, or a new block when none was given; the given block
// unchanged (or null) when the program left no answer; null with a message when the program is
// missing.
XAMO_SECTION_BLOCK* Run_XAMO(int mode, XAMO_SECTION_BLOCK* block);
// Fills block from the exchange file; an unreadable answer leaves it empty (kind 0).
void Read_XAMO_Answer(XAMO_SECTION_BLOCK* block);
// Reads the exchange text of path into block (what Read_XAMO_Answer does for the exchange file).
void Read_XAMO_Answer_File(XAMO_SECTION_BLOCK* block, const char* path);
const char* Get_XPRT_Path();

// A node/line model to export (callbacks return nonzero on success).
struct XAMO_WALL_LINE {
    int number, start, end, flag;
    double t_start, t_end, sagitta, angle_start, angle_end;  // angles in degrees
    double radius[4];
};
struct XAMO_EXPORT_REQUEST {
    const char* name;  // or null
    int object_id;     // <= 0: 1001
    int node_count, line_count;
    int (*node)(void* data, int index, int* number, double* y, double* z);
    int (*line)(void* data, int index, int* number, int* start, int* end, double* thickness);
    int (*wall_line)(void* data, int index, XAMO_WALL_LINE* line);  // wall-model export
    int (*values)(void* data, int* count, double values[10]);       // optional
    void* data;
};
XAMO_SECTION_BLOCK* Export_XAMO_Line_Model(const XAMO_EXPORT_REQUEST* request);
XAMO_SECTION_BLOCK* Export_XAMO_Wall_Model(const XAMO_EXPORT_REQUEST* request);
// A wall model held in arrays (not owned; read during the call).
struct XAMO_NODE_RECORD {
    int number;
    double y, z;
};
struct XAMO_ARRAYS_REQUEST {
    const char* name;  // or null
    int object_id;
    int node_count, line_count;
    const XAMO_NODE_RECORD* nodes;
    const XAMO_WALL_LINE* lines;
    int value_count;       // < 0: no value line
    const double* values;  // value_count values (at most 10 are passed), or null
};
XAMO_SECTION_BLOCK* Export_XAMO_Arrays(const XAMO_ARRAYS_REQUEST* request);

// ---- store file ----
// The store file: the folder of the component base path, the first four characters of its
// file name, n ("%d", none for n < 0) and the extension.
const char* Get_XAMO_Store_Path(int n);
void Save_XAMO_Store(int n);
void Load_XAMO_Store(int n);

// ---- settings and modeller ----
void Set_XPRT_Name(const char* text);
void Set_ZXM_Extension(const char* text);
void Set_XAMO_Caller_Id(const char* text);
void Enable_XAMO_Modeller();
int Is_XAMO_Modeller_Available();
int Test_XAMO_Modeller();
// Forgets the modeller switch and its cached test (tests).
void Reset_XAMO_Modeller();

// ---- the user cross-section file XAMO.EIN ----
// Every block of the store as one numbered record "#Q%06d"; an empty store gives an empty file.
// A file that cannot be created gives the message box and nothing is written.
void Write_XAMO_EIN();
// The records into an open file (what Write_XAMO_EIN writes). 1 written, 0 on a write error.
int Write_XAMO_EIN_to(std::FILE* file, int modeller);

// ---- profile-description glue ----
// Registers the store's reference counting with the profile descriptions.
void Install_XAMO_Profile_Hooks();
int Reload_User_Sections();
// Edits the user cross-section of a description of shape type 999 in the program: 0 for any
// other description, else 1 (the description keeps its block when the program cannot be
// started or the answer is unchanged).
struct PROFILE_DESCRIPTION;
int Edit_Profile_Description_User(PROFILE_DESCRIPTION* description);
int Save_User_Sections();
