// Opening and closing of the print list of a position, its header, and the cell writers of
// the report's tables.
//
// The print list is the component base followed by "_%02d.OLI" with the file id of the run.
// The caller owns the FILE* from Open_OLI_Print_List until Close_OLI_Print_List.
#pragma once

#include <cstdio>

// File id of the run (the NN of <base>_NN.OLI and <base>_NN.TXT); 1 until set.
void Set_OLI_File_Id(int id);
int Get_OLI_File_Id();

// Reader of the program's version text for a program folder ("7K-KBX42"): a writable static
// text or NULL. The program registers it at start; without one the header is left out.
using OLI_VERSION_READER = char* (*)(const char* program_folder);
void Set_OLI_Version_Reader(OLI_VERSION_READER reader);
// The registered reader's text for the folder, or NULL (no reader, no version).
char* Read_OLI_Program_Version(const char* program_folder);

// Opens the print list and writes its opening (contents entry, program header); NULL when the
// file cannot be opened. reserve_cm: space kept for what follows (16 with drawings, else 6).
FILE* Open_OLI_Print_List(const char* position_id, const char* title, int no_newpage, double reserve_cm,
                          int no_section_numbers);
// Ends an open paragraph, closes the file and puts it in place of the old print list; 0 when
// the file was written, closed and renamed, 1 on an error (message with the file's name and the
// cause; the old print list then stays as it was), 0 for NULL. Never fclose the print list.
int Close_OLI_Print_List(FILE* oli);

// Graphic block showing the picture <name>.ocm of the font folder (width >= 1, height >= 0.5 cm).
void Write_OLI_ShowGrafic_Picture(FILE* oli, const char* name, double width, double height);
// One item of a run-on legend: ";  " between items, a new line every per_line items (<= 0: 3).
void Write_OLI_List_Item(FILE* oli, int index, int per_line, const char* text);
// Utilisation cells, eight characters wide; governing < -1.1: no governing value.
void Write_OLI_Utilization_Cell_3(FILE* oli, double governing, double value);
void Write_OLI_Utilization_Cell_2(FILE* oli, double governing, double value);
void Write_OLI_Extreme_Cell_2(FILE* oli, double min, double max, double value);
void Write_OLI_Extreme_Cell_3(FILE* oli, double min, double max, double value);
void Write_OLI_Number_Cell_6_1(FILE* oli, double value);
void Write_OLI_Number_Cell_4_1(FILE* oli, double value);
void Write_OLI_Number_Cell_7_1(FILE* oli, double value);
void Write_OLI_Number_Cell_9_2(FILE* oli, double value);

// Folder of the full form of the path, with its closing separator, in a static buffer of 260
// characters (empty for NULL).
const char* Get_Path_Drive_Directory(const char* path);
// Byte copy; 0 on success, 1 when the source is missing or a file cannot be opened or written.
int Copy_Text_File(const char* source, const char* target);
