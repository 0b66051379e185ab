// Editable tables on a scrollable view area (sva.h): rows of one fixed record size whose cells
// the caller's callback lays out with ordinary area elements, per-row buttons to delete or
// duplicate a row, a button under the last row that appends a copy of a template row, row
// numbers, and column buttons with a menu that sorts the rows by a column or fills a column with
// a series of values (the sheet "Tabellenspalte belegen").
//
// The module owns byte copies of the row records (plain bytes, no pointers the module would
// have to follow); the callback's fields edit those copies in place, and the caller reads them
// back by walking the rows. Tables are addressed by their index 0 to 54; every operation
// ignores a bad index or a free slot. Main thread only.
//
// Cycle: Define_Table, Set_Table_Button, Set_Table_Max_Rows, Add_Table_Column,
// Set_Table_New_Row, Append_Table_Row; Draw_Table after every Clear_SVA of the area and before
// Update_SVA; Handle_Table_Event for the next event (2: rebuild the page); Undefine_Table.
#pragma once

#include <cstddef>

inline constexpr int TABLE_MAX_TABLES = 55;

// Appends the cells of one row: mode 1, the area, the table's x0, the row's top y (content
// pixels) and the module's copy of the row record. The result is not used.
using TABLE_CELL_FCT = int (*)(int mode, int area, int x0, int top, void* record);

enum { TABLE_DELETE_BUTTON = 1, TABLE_DUPLICATE_BUTTON = 2, TABLE_ADD_ROW_BUTTON = 3, TABLE_ROW_NUMBERS = 4 };
enum { TABLE_COLUMN_SORTABLE = 1, TABLE_COLUMN_FILLABLE = 2 };

// Index 0-54 of a fresh table, -1 when all 55 are in use.
int Define_Table(int area, int y, int x0, int x1, int row_height, int row_size, TABLE_CELL_FCT cell);
void Move_Table(int table, int y, int x0);
void Set_Table_Button(int table, int kind, int dx, int dy);
void Set_Table_Max_Rows(int table, int n);  // 0: no limit
// A column button centred at (x, y) over the double at byte offset `offset` of the record.
// format: printf format of at most 35 characters (null: "%14.8f").
void Add_Table_Column(int table, int x, int y, int kept, int flags, const char* format, size_t offset);
void Set_Table_New_Row(int table, const void* record);
void Append_Table_Row(int table, const void* record);
void Delete_Table_Rows(int table);
int Get_Table_Row_Count(int table);
void* Get_First_Table_Row(int table);
void* Get_Next_Table_Row(int table);
int Get_Table_Row_Number(int table, const void* record);  // 1-based, 0 when not in the table
void Draw_Table(int table);
// 0: the event did not concern the table; 1: handled (values may have changed); 2: a row was
// deleted, duplicated or added.
int Handle_Table_Event(int table);
void Undefine_Table(int table);
void Undefine_Tables_of_SVA(int area);

// The column menu's actions on a column (also for tests): sorting ascending / descending by
// the column's double (record contents move, equal values stay), and filling the column with
// start + k x increment, for all rows (range 1) or rows first..last counted from 1 (range 2).
void Sort_Table_Column(int table, int column, bool ascending);
void Fill_Table_Column(int table, int column, int range, double first, double last, double start, double increment);
// The fill sheet "Tabellenspalte belegen" for a column: 1 when OK filled it, 0 for cancel.
int Run_Table_Fill_Sheet(int table, int column);
