// Ready-made text elements of the print list: text blocks, title lines, column lines,
// comparisons, and the collected lists (symbols, literature, eleven message lists).
//
// Above layout number 334 the elements are paragraphs of the paragraph writer, at or below
// it small "#SHOWTABLE" blocks. Distances in cm, texts code-page bytes. A null file writes
// nothing. Module state is global (one print list at a time).
#pragma once

#include <cstdio>

#include "platform/printfargs.h"

// Module values.
void Set_OLI_Text_Block_Style(int style);  // 7 at load
int Get_OLI_Text_Block_Style();
// Characters per line of a text block in its style, on the text width less the left margin.
int Get_OLI_Text_Block_Chars_Per_Line();
void Set_OLI_Strip_Trailing_Zeros(int on);  // off at load
int Get_OLI_Strip_Trailing_Zeros();

// Text block (formatted to at most 254 characters): the bytes 0xFD / 0xFA become raised 2 / 3.
void Write_OLI_Text_Block(FILE* oli, const char* format, ...) __attribute__((format(printf, 2, 3)));
template <class... A>
requires printfargs::Has_Class_Argument<A...>
void Write_OLI_Text_Block(FILE* oli, const char* format, A&&...) = delete;
void Write_OLI_Text_Block_Mark(FILE* oli, const char* text, int no_mark);
void Write_OLI_Tabbed_Line(FILE* oli, double tab_cm, const char* text);
void Write_OLI_Tabbed_Line_Format(FILE* oli, double tab_cm, const char* format, ...)
    __attribute__((format(printf, 3, 4)));
template <class... A>
requires printfargs::Has_Class_Argument<A...>
void Write_OLI_Tabbed_Line_Format(FILE* oli, double tab_cm, const char* format, A&&...) = delete;
void Write_OLI_Title_Line(FILE* oli, const char* format, ...) __attribute__((format(printf, 2, 3)));
template <class... A>
requires printfargs::Has_Class_Argument<A...>
void Write_OLI_Title_Line(FILE* oli, const char* format, A&&...) = delete;
void Write_OLI_Title_Line_Always(FILE* oli, const char* format, ...) __attribute__((format(printf, 2, 3)));
template <class... A>
requires printfargs::Has_Class_Argument<A...>
void Write_OLI_Title_Line_Always(FILE* oli, const char* format, A&&...) = delete;
void Write_OLI_Main_Title(FILE* oli, const char* format, ...) __attribute__((format(printf, 2, 3)));
template <class... A>
requires printfargs::Has_Class_Argument<A...>
void Write_OLI_Main_Title(FILE* oli, const char* format, A&&...) = delete;

// Right-aligned title with the version text of the program folder (or "<FOLDER> Version: ???").
void Write_OLI_Version_Title(FILE* oli, const char* program_folder);

// Replaces every occurrence of pattern and re-opens the spans open there; cut to size - 1.
void Replace_OLI_Text_Keeping_Spans(char* text, const char* pattern, const char* replacement, int size);
// True when the span mark (code after 0xCE) is open before position.
int Is_In_OLI_Span(const char* text, char mark, int position);
int Is_In_OLI_Subscript(const char* text, int position);
int Is_In_OLI_Superscript(const char* text, int position);
int Is_In_OLI_Underscore_Span(const char* text, int position);
int Is_In_OLI_Bold_Span(const char* text, int position);
int Is_In_OLI_S_Span(const char* text, int position);

// Comparisons: "=", ">", "<" (and 0xF7 within the tolerance) of a and b rounded at decimals.
const char* Compare_OLI_Values_Tolerance(double a, double b, int decimals, double tolerance);
const char* Compare_OLI_Values(double a, double b, int decimals);
// "a <sign> b" (with the unit behind each value) and, with a name, a tail naming the value
// that matters for the type (2: a when a > b, 3: b when a < b, 4: b when a > b, other: a when
// a < b). Static text, valid until the next call.
const char* Format_OLI_Comparison(double a, double b, int decimals, double tolerance, int type, const char* name,
                                  const char* unit);
// "value <sign> limit", with "  → name = limit" when the relation ("<=", "=<", ">=", "=>", "<",
// ">") does not hold at the decimals. buffer: at least 256 bytes. Returns buffer.
char* Format_OLI_Check_Text(const char* name, double value, const char* relation, double limit, int decimals,
                            char* buffer);
// One check line; returns 1 when the relation holds.
int Write_OLI_Check_Line(FILE* oli, const char* prefix, double value, const char* relation, double limit, int decimals,
                         const char* unit, const char* ok_text, const char* fail_text);
int Trimmed_Length(const char* text);

// Column lines laid out with tab stops.
void Set_OLI_Columns(int n, const double positions[]);
void Set_OLI_Columns_2(double p1, double p2);
void Set_OLI_Columns_3(double p1, double p2, double p3);
void Write_OLI_Column_Cell(FILE* oli, const char* format, ...) __attribute__((format(printf, 2, 3)));
template <class... A>
requires printfargs::Has_Class_Argument<A...>
void Write_OLI_Column_Cell(FILE* oli, const char* format, A&&...) = delete;
void End_OLI_Columns(FILE* oli);
void Set_OLI_Column_Style(int style);
int Get_OLI_Column_Style();

// Pictures from the font folder.
void Set_OLI_Picture_Folder(const char* folder);
void Write_OLI_Font_Picture(FILE* oli, double width, double height, const char* name);
void Write_OLI_Framed_Font_Picture(FILE* oli, double width, double height, const char* name);

// Symbol list (at most 75 entries).
void Clear_OLI_Symbol_List();
int Get_OLI_Symbol_Count();
// Adds the symbol with its explanation (a format of the further arguments); returns the
// length of the formatted line, 0 when it is listed already, -1 when the list is full.
int Add_OLI_Symbol(const char* symbol, const char* explanation, ...);
template <class... A>
requires printfargs::Has_Class_Argument<A...>
int Add_OLI_Symbol(const char* symbol, const char* explanation, A&&...) = delete;
int Add_OLI_Symbol_Number(const char* symbol_format, const char* explanation, int n);
int Add_OLI_Symbol_Reference(const char* symbol_format, const char* text_format, const char* reference);
int Add_OLI_Symbol_Number_Reference(const char* symbol_format, const char* text_format, int n, const char* reference);
void Mark_OLI_Symbol_List();
void Reset_OLI_Symbol_List_To_Mark();
void Drop_OLI_Symbols(int n);
void Write_OLI_Symbol_List(FILE* oli);
void Write_OLI_Symbol_List_Rows(FILE* oli);

// Literature list (at most 20 references).
void Clear_OLI_References();
// Number of the reference (from 1), added when new; 0 when the list is full.
int Add_OLI_Reference(const char* text);
void Write_OLI_Literature_List(FILE* oli);

// Message lists 0..10, at most 100 lines each.
inline constexpr unsigned OLI_MESSAGE_LISTS = 11;
void Open_Message_List(unsigned index);
void Open_Message_List_2_Columns(unsigned index, double first_tab, double second_tab);
void Open_Message_List_3_Columns(unsigned index, double first_tab, double second_tab, double third_tab);
int Is_Message_List_Open(unsigned index);
void Add_Message_List_Line(unsigned index, const char* format, ...) __attribute__((format(printf, 2, 3)));
template <class... A>
requires printfargs::Has_Class_Argument<A...>
void Add_Message_List_Line(unsigned index, const char* format, A&&...) = delete;
const char* Get_Message_List_Line(unsigned index, int line);
int Get_Message_List_Line_Count(unsigned index);
// Style 1 bullets, 2 numbered, 3 " >>> ... !", 4 title lines, other plain; closes the list.
void Write_Message_List(unsigned index, int style, FILE* oli);
// The list inside a drawn frame; a negative width: 0.18 cm per character of the widest line.
void Write_OLI_Framed_Message_List(FILE* oli, int index, double width);
void Write_OLI_Framed_Message_List_Titles(FILE* oli, int index, double width);
