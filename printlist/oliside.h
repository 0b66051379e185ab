// Side files of the print list: the position text file (number and title of the component)
// and a message table kept in a side file.
#pragma once

#include <cstdio>

// Position number (at most 6 characters) and title (at most 50) of the component; filled by
// Read_Position_Text_File, emptied when a read starts.
struct POSITION_TITLE {
    char id[7];
    char title[51];
};
extern POSITION_TITLE position_title;

// Reads <folder>/<first four characters of the base's file name>_NN.TXT (NN: the file id of
// the run). Three-line form: one ignored line, the number, the title; one-line form:
// "number:title". 0 on success, 1 when the file is missing or too short.
int Read_Position_Text_File(const char* component_base);
// The same for a file given by its full name.
int Read_Position_Text_File_Path(const char* path);

// Message table side file: one "#SHOWTABLE" block, one row per message.
FILE* Open_Message_Table_File(const char* suffix);
int Write_Message_Table_Row(FILE* file, int count, const char* text);  // returns count
int Copy_Message_Table_to_OLI(FILE* oli, FILE* messages);              // 0, or 1 for a null file
int Copy_Message_Table_with_Note_to_OLI(FILE* oli, FILE* messages);    // 0, or 1 for a null print list

// Appends the end line, reads the table back and shows it in the table sheet "Fehlermeldungen".
void Show_Message_Table(FILE* file);
// Once per run: the cell backgrounds become light grey, the button face the button colour.
// Returns the result of the last library call, or 1 when it ran before.
int Init_OLI_Table_Colours();

// The print list opened in its plain form: page break unless no_newpage, flags, layout and the
// contents entry " POS. id: title". NULL when it cannot be opened. End it with
// Close_OLI_Print_List, which puts it in place of the old print list.
FILE* Open_Plain_OLI_Print_List(const char* position_id, const char* title, int no_newpage);
void Side_File_No_Op();

// Fixed error boxes; they return 101, 102 and 103.
int Show_Read_Error();
int Show_Write_Error();
int Show_Data_Error();
void Show_Message_Text(const char* text);

// «word» readers and writers: 0 on success, 1 on failure or a null argument. The buffer of
// the reader holds at least 101 bytes.
int Read_Guillemet_Word(FILE* file, char* buffer);
int Write_Guillemet_Word(FILE* file, const char* text);

// Vector pictures (name + ".RPC") are drawn by the drawing kit, which registers its drawer here
// (a and b passed on); the result is the drawer's. Null: no vector drawer.
using OLI_SKETCH_VECTOR_DRAWER = int (*)(const char* file_name, int a, int b);
void Set_Sketch_Vector_Drawer(OLI_SKETCH_VECTOR_DRAWER drawer);

// Screen display of a sketch: a light green background over (7, 42)-(NPIXEL_X - 8, NPIXEL_Y - 8),
// the bitmap name + ".BMP" of the component's private data folder when it exists (drawn into
// (5, 40)-(NPIXEL_X - 6, NPIXEL_Y - 6) without a transparent colour), else the vector picture
// name + ".RPC", and the name in grey at the bottom right. Nothing for a null name.
void Draw_Sketch_Picture(const char* name, int a, int b);
