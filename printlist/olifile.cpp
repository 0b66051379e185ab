// Print-list opening, header and cells.
#include "printlist/olifile.h"

#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>

#include "base/compfile.h"
#include "base/rounding.h"
#include "base/textbytes.h"
#include "platform/vemogrft/vemogrft.h"
#include "platform/system/ktwfile.h"
#include "printlist/oliheading.h"
#include "printlist/oliverdict.h"
#include "printlist/oliwriter.h"
#include "ubtools/ubko.h"

namespace {

// Becomes the number in the file suffix, so it has to be set before Open_OLI_Print_List: 1 gives
// "_01.OLI", 100 gives "_100.OLI".
int file_id = 1;
// While this is null, Read_OLI_Program_Version returns null and the print list opens without its
// version line.
OLI_VERSION_READER version_reader = nullptr;
// Shared result buffer of Get_Path_Drive_Directory; the next call overwrites it, so callers must
// copy a path they want to keep.
char drive_directory[260];

// The leading blank is printed before the mark so that it stays outside the underline. A value
// that is no number fails both comparisons and prints unmarked.
void Extreme_Cell(FILE* oli, const char* format, double tolerance, double min, double max, double value) {
    if (!oli) return;
    const bool extreme = std::fabs(value - min) <= tolerance || std::fabs(value - max) <= tolerance;
    Print_to_File(oli, " ");
    if (extreme) Print_to_File(oli, "%s", static_cast<const char*>("╬u"_cp));
    Print_Unsigned_to_File(oli, format, value);
    if (extreme) Print_to_File(oli, "%s", static_cast<const char*>("╬r"_cp));
}

// A governing value below -1.1 switches marks, dashes and the error text off, which is why it is
// tested first: even a negative value then prints as a number. Each branch fills eight columns, so
// the table stays aligned as long as the number fits its field.
void Utilization_Cell(FILE* oli, double governing, double value, bool three) {
    if (!oli) return;
    if (governing < -1.1) {
        Print_Unsigned_to_File(oli, three ? " %7.3lf" : " %7.2lf", value);
    } else if (value <= 0.0001 && value > -0.0001) {
        Print_to_File(oli, "%s", three ? "   ---  " : "    --- ");
    } else if (value <= -0.0001 || !std::isfinite(value)) {  // a value that is no number is an error too
        Print_to_File(oli, "%s  Fehler%s", Get_Colour_Mark_Red(), Get_Colour_Mark_Reset());
    } else {
        const bool red = three && value > UTILISATION_LIMIT;
        // Underlines the value that governs: with governing 0.873, a cell of 0.873 is underlined
        // and one of 0.871 is not.
        const bool underline = std::fabs(governing - value) < 0.0001;
        Print_to_File(oli, " ");
        if (red) Print_to_File(oli, "%s", Get_Colour_Mark_Red());
        if (underline) Print_to_File(oli, "%s", static_cast<const char*>("╬u"_cp));
        Print_to_File(oli, three ? "%7.3lf" : "%7.2lf", value);
        if (underline) Print_to_File(oli, "%s", static_cast<const char*>("╬r"_cp));
        if (red) Print_to_File(oli, "%s", Get_Colour_Mark_Reset());
    }
}

}  // namespace

void Set_OLI_File_Id(int id) { file_id = id; }
int Get_OLI_File_Id() { return file_id; }
void Set_OLI_Version_Reader(OLI_VERSION_READER reader) { version_reader = reader; }
// The text belongs to the reader, but it must be writable, because Open_OLI_Print_List changes two
// characters in place.
char* Read_OLI_Program_Version(const char* program_folder) {
    return version_reader && program_folder ? version_reader(program_folder) : nullptr;
}

// Returns null when the replacement file cannot be opened. Otherwise the caller must finish with
// Close_OLI_Print_List, which commits the new list.
FILE* Open_OLI_Print_List(const char* position_id, const char* title, int no_newpage, double reserve_cm,
                          int no_section_numbers) {
    char suffix[32];
    std::snprintf(suffix, sizeof suffix, "_%02d.OLI", file_id);
    // The old print list stands until the new one is whole (Close_OLI_Print_List).
    FILE* oli = Open_Component_Replacement(suffix);
    if (!oli) return nullptr;

    Init_OLI_Heading_Numbering(0, 0, no_section_numbers ? 3u : 1u);
    Set_OLI_Bookmark_Max_Level(6);
    Set_OLI_Bookmark_Folder_Level(1);
    if (!no_newpage) Write_OLI_Text(oli, "#NEWPAGE\n");
    End_OLI_Paragraph(oli);
    Reset_OLI_Para_Format();
    OLI_reserveSpaceCM(oli, static_cast<float>(reserve_cm));

    const std::string id = position_id ? position_id : "";
    const std::string name = title ? title : "";
    std::string contents;
    // Position "12" with title "Beam" gives " POS. 12: Beam", the title alone " Beam". With
    // neither, an empty line still follows #CONTENTS.
    if (!id.empty()) {
        contents = " POS. " + id;
        if (!name.empty()) contents += ": " + name;
    } else if (!name.empty()) {
        contents = " " + name;
    }
    if (contents.size() > 255) contents.resize(255);
    Print_to_File(oli, "#CONTENTS\n%s\n", contents.c_str());

    char* version = Read_OLI_Program_Version("7K-KBX42");
    // A missing version is no error; the list is already usable and stays open.
    if (!version) return oli;
    // The program code stands at positions 6 and 7 of the version text; a shorter text is
    // printed as it is rather than patched past its end.
    if (std::strlen(version) >= 8) {
        version[6] = 'Q';
        version[7] = 'V';
    }
    // The version block is set 13 cm in from the left between a stored and a restored height, so
    // the text after it starts where the block did. The margins must go back to zero, or that text
    // would keep the indent.
    OLI_storeYPosition(oli, 1);
    OLI_setMarginsCM(oli, 1, 13.0f, 0.0f);
    Print_to_File(oli, "#SHOWTABLE\n0 0 0\n0 0 -1 -1\n ╬S%s\n#END_OF_TEXT\n"_cp, version);
    OLI_restoreYPosition(oli, 1);
    OLI_setMarginsCM(oli, 1, 0.0f, 0.0f);
    return oli;
}

// The open paragraph is ended first because that may still write to the file. A null file gives 0,
// so a failed open shows only in the result of Open_OLI_Print_List.
int Close_OLI_Print_List(FILE* oli) {
    if (!oli) return 0;
    End_OLI_Paragraph(oli);
    return KTW_Commit_Replacement(oli);
}

void Write_OLI_ShowGrafic_Picture(FILE* oli, const char* name, double width, double height) {
    if (!oli || !name || !*name || width < 1.0 || height < 0.5) return;
    Print_to_File(oli, "#SHOWGRAFIC\n0 0 0\n0 0 0\n-1\n");
    Print_to_File(oli, "0 %lf 0 %lf\n", width, height);
    // The doubled percent signs print one each: the name "abc" gives "%FONT%\abc.ocm".
    Print_to_File(oli, "27 0 %lf %%FONT%%\\%s.ocm\n", height, name);
    Print_to_File(oli, "-1\n");
}

// The separator goes before an item, so none trails the last one. With three per line, index 0
// gets none, 1 and 2 get a semicolon, and 3 starts a new line.
void Write_OLI_List_Item(FILE* oli, int index, int per_line, const char* text) {
    if (!oli || !text || !*text) return;
    if (per_line <= 0) per_line = 3;
    if (index > 0) {
        if (index % per_line == 0) Write_OLI_Text(oli, "\n");
        else Write_OLI_Text(oli, ";  ");
    }
    Write_OLI_Text(oli, "%s", text);
}

void Write_OLI_Utilization_Cell_3(FILE* oli, double governing, double value) {
    Utilization_Cell(oli, governing, value, true);
}
void Write_OLI_Utilization_Cell_2(FILE* oli, double governing, double value) {
    Utilization_Cell(oli, governing, value, false);
}
// The tolerance is a tenth of the last printed digit, here and in the three-decimal cell.
void Write_OLI_Extreme_Cell_2(FILE* oli, double min, double max, double value) {
    Extreme_Cell(oli, "%8.2lf", 0.001, min, max, value);
}
void Write_OLI_Extreme_Cell_3(FILE* oli, double min, double max, double value) {
    Extreme_Cell(oli, "%8.3lf", 0.0001, min, max, value);
}
void Write_OLI_Number_Cell_6_1(FILE* oli, double value) { Print_Unsigned_to_File(oli, " %6.1lf", value); }
void Write_OLI_Number_Cell_4_1(FILE* oli, double value) { Print_Unsigned_to_File(oli, " %4.1lf", value); }
void Write_OLI_Number_Cell_7_1(FILE* oli, double value) { Print_Unsigned_to_File(oli, " %7.1lf", value); }
void Write_OLI_Number_Cell_9_2(FILE* oli, double value) { Print_Unsigned_to_File(oli, " %9.2lf", value); }

// A relative path is resolved against the current directory. The result ends in a slash, and is
// empty for a null path or a folder of 260 bytes or more, which is not cut.
const char* Get_Path_Drive_Directory(const char* path) {
    drive_directory[0] = '\0';
    if (!path) return drive_directory;
    std::string p = path;
    // Backslashes are turned first so that parent_path also splits such paths where only "/"
    // separates folders.
    for (char& c : p)
        if (c == '\\') c = '/';
    std::error_code ec;
    std::filesystem::path full = std::filesystem::absolute(p, ec);
    if (ec) full = p;
    std::string folder = full.parent_path().string();
    if (folder.empty() || folder.back() != '/') folder += '/';
    if (folder.size() < sizeof drive_directory)
        std::snprintf(drive_directory, sizeof drive_directory, "%s", folder.c_str());
    return drive_directory;
}

// Returns 1 on null arguments, a failed open or a read error, otherwise the result of the commit.
int Copy_Text_File(const char* source, const char* target) {
    if (!source || !target) return 1;
    FILE* in = std::fopen(source, "rb");
    if (!in) return 1;
    FILE* out = KTW_Open_Replacement(target, "wb");
    if (!out) {
        std::fclose(in);
        return 1;
    }
    // The int keeps a byte 0xFF distinct from EOF.
    for (int c; (c = std::fgetc(in)) != EOF;) std::fputc(c, out);
    // EOF also ends the loop on a read error, so the flag is asked before fclose, and a partial
    // copy is discarded instead of committed.
    const bool read_failed = std::ferror(in) != 0;
    std::fclose(in);
    if (read_failed) {
        KTW_Discard_Replacement(out);
        return 1;
    }
    return KTW_Commit_Replacement(out);
}
