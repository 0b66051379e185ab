// Mask text file and readable dump.
//
// The file holds every item with its external and internal number, so that references (edge to
// points, group to line and entries, line to base line) survive a round trip. Order: header "Q",
// points "N", edges "E", stress-strain lines "M", groups "G", each list preceded by its count.
// Line names stand between the code-page bytes 0xAE and 0xAF (« »), at most 111 bytes; item
// letters are at most 20 bytes. Axes, options, flags, limits, own planes, scales, prepared pieces
// and user data are not part of the file.
#pragma once

#include <cstdio>

#include "vemoextr/xmasque.h"

inline constexpr int MASK_FILE_LETTER_MAX = 20;
inline constexpr int MASK_FILE_NAME_MAX = 111;

// Writers: 1 on success, 0 when a write fails or an item is missing.
int Write_Mask_Item_Header(FILE* stream, const void* item);
int Write_Mask_Point(FILE* stream, const MASK_POINT* point);
int Write_Mask_Edge(FILE* stream, const MASK_EDGE* edge);
int Write_Stress_Strain_Line(FILE* stream, const STRESS_STRAIN_LINE* line);
int Write_Mask_Group(FILE* stream, const MASK_GROUP* group);
int Write_Mask(FILE* stream, const MASK* mask);

// Readers: the new item (added to mask when one is given), or null; on failure what was made is
// freed. A field longer than its bound is a read error.
int Read_Mask_Item_Header(FILE* stream, const MASK_ITEM_TYPE* type, MASK_ITEM_HEADER* out);
MASK_POINT* Read_Mask_Point(FILE* stream, MASK* mask);
MASK_EDGE* Read_Mask_Edge(FILE* stream, MASK* mask);
STRESS_STRAIN_LINE* Read_Stress_Strain_Line(FILE* stream, MASK* mask);
MASK_GROUP* Read_Mask_Group(FILE* stream, MASK* mask);
// The whole mask (caller frees it with Free_Mask), or null.
MASK* Read_Mask(FILE* stream);

// Dumps for diagnosis; nothing happens for a null stream or item.
void Dump_Mask_Item_Header(FILE* stream, const void* item);
void Dump_Mask_Point(FILE* stream, const MASK_POINT* point);
void Dump_Mask_Edge(FILE* stream, const MASK_EDGE* edge);
void Dump_Stress_Strain_Line(FILE* stream, const STRESS_STRAIN_LINE* line);
void Dump_Mask_Group(FILE* stream, const MASK_GROUP* group);
void Dump_Mask(FILE* stream, const MASK* mask);
