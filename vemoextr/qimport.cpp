/*
 * Keeps a doubly linked list of section texts, exchanges them with an external program through a
 * file, and renders them as the records of XAMO.EIN. Data comes in as a program answer, an export
 * request or a store file, and each route ends in a block appended at tail. Readers of a text
 * share one module-wide cursor: Find_XAMO_Block_Section sets it and Next_XAMO_Block_Line moves it,
 * so one section must be read to its end before the next is looked up. Reference counts do not
 * free anything themselves; Purge_XAMO_Blocks removes what has dropped to zero. A block's number
 * is its place in the list, so a purge can renumber blocks, and XAMO.EIN has to be written again
 * after it.
 */
#include "vemoextr/qimport.h"

#include <numbers>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "base/checked_scan.h"
#include "base/compfile.h"
#include "base/strhelp.h"
#include "ktwlib/ktwexport.h"
#include "platform/textbytes.h"
#include "platform/system/ktwdesktop.h"
#include "platform/system/ktwfile.h"
#include "platform/system/ktwpath.h"
#include "platform/system/messages.h"
#include "vemoextr/profil_description.h"
#include "vemoextr/profil_manager.h"
#include "vemoextr/qimport_file.h"

namespace {

constexpr double kDegreeToRadian = std::numbers::pi / 180.0;
constexpr long kStoreTextMax = 16L << 20;  // a block text beyond this is a damaged store file

XAMO_SECTION_BLOCK* head = nullptr;
XAMO_SECTION_BLOCK* tail = nullptr;
// Points into a block's own text and owns nothing, so it is usable only until that text is freed
// or replaced.
const char* cursor = nullptr;  // line cursor of the block text

std::string xprt_name = "XPRT.TMP";
std::string zxm_extension = ".ZXM";
std::string caller_id = "7K-BELU";
int modeller_switch = 0;
// -1 means not tested yet; 0 or 1 is the kept result of Test_XAMO_Modeller.
int modeller_cached = -1;
// Backs the pointers returned by Get_XPRT_Path and Get_XAMO_Store_Path. The next call of either
// one overwrites it, so callers that need the path for longer copy it.
std::string path_buffer;

// Null keeps the old setting, and a text longer than XAMO_SETTING_LENGTH is cut there.
void Set_Setting(std::string& setting, const char* text) {
    if (text != nullptr) setting.assign(text, strnlen(text, XAMO_SETTING_LENGTH));
}

void Box(std::initializer_list<const char*> lines) {
    Init_Message();
    for (const char* line : lines) Fill_Message(line);
    Draw_Message();
}

// The format both pads and cuts: a name of 3 characters gets 21 blanks, one of 30 loses its last
// 6, and null gives 24 blanks. Equal names therefore compare equal in Compare_XAMO_Blocks.
void Set_Name(XAMO_SECTION_BLOCK* b, const char* name) {
    std::snprintf(b->name, sizeof b->name, "%-24.24s", name ? name : "");
}

// Links, references and print mark stay as they are, so the block keeps its place and its holders
// while a new answer is read into it.
void Clear_Block(XAMO_SECTION_BLOCK* b) {
    std::free(b->text);
    b->text = nullptr;
    b->size = 0;
    b->kind = XAMO_KIND_EMPTY;
    b->name[0] = '\0';
}

// Compares addresses without looking into the block, so the question may be asked of a pointer
// that is not in the list.
bool In_Store(const XAMO_SECTION_BLOCK* block) {
    for (const XAMO_SECTION_BLOCK* b = head; b; b = b->next)
        if (b == block) return true;
    return false;
}

// Without EXEC the result is empty, which Exists takes as a missing program.
std::string Program_Path(const char* exec, const char* program) {
    if (exec == nullptr || exec[0] == '\0') return {};
    return KTW_Resolve_Path(std::string(exec) + "\\7K-XAMO\\" + program);
}

// F_OK asks for existence alone, not for the right to read or start the file.
bool Exists(const std::string& path) { return !path.empty() && access(path.c_str(), F_OK) == 0; }

// Beginning of the first line (after a line feed) that begins with keyword, or null.
const char* Find_Line(const char* text, const char* keyword) {
    if (text == nullptr || keyword == nullptr || keyword[0] == '\0') return nullptr;
    const std::size_t n = std::strlen(keyword);
    // The search starts behind the first line feed, so a keyword on the very first line of the
    // text is not found; Write_Exchange puts a line feed before OBJECT for this reason. The
    // comparison is anchored at the line start, so "LINES" does not hit a "NEWLINES" line.
    for (const char* p = std::strchr(text, '\n'); p; p = std::strchr(p + 1, '\n'))
        if (std::strncmp(p + 1, keyword, n) == 0) return p + 1;
    return nullptr;
}

// A null line gives an empty string, so Scan_Row can be handed the null of Next_XAMO_Block_Line
// and then reads 0 fields.
std::string Line_at(const char* line) {
    if (line == nullptr) return {};
    const char* end = std::strchr(line, '\n');
    return end ? std::string(line, end) : std::string(line);
}

// Writes "«name»" of 24 characters for the exchange layout.
int Write_Exchange(std::FILE* f, const XAMO_EXPORT_REQUEST* r, bool wall) {
    char name[XAMO_BLOCK_NAME_LENGTH + 1];
    const char* base = r->name && r->name[0] ? r->name : (CurOb_Basicname()[0] ? CurOb_Basicname() : "QImport");
    std::snprintf(name, sizeof name, "%-24.24s", base);
    const int id = r->object_id > 0 ? r->object_id : 1001;
    // The first number is what Read_XAMO_Answer_File later takes as the block's kind, here the
    // line model. Without an id of its own the request gives "1 1000 1001".
    std::fprintf(f, "\nOBJECT\n1 %d %d\n", id - 1, id);
    if (Write_Guillemet_String(f, name) != 0) return 0;
    std::fprintf(f, "\n\nNODES %d\n", r->node_count);
    for (int i = 0; i < r->node_count; ++i) {
        int number = 0;
        double y = 0, z = 0;
        if (!r->node(r->data, i, &number, &y, &z)) return 0;
        std::fprintf(f, "%d %.6lg %.6lg\n", number, y, z);
    }
    std::fprintf(f, "\nLINES %d\n", r->line_count);
    // The wall lines are fetched once and kept, since each goes out twice: as a short row under
    // LINES and in full under NEWLINES.
    std::vector<XAMO_WALL_LINE> walls;
    for (int i = 0; i < r->line_count; ++i) {
        if (wall) {
            XAMO_WALL_LINE w{};
            if (!r->wall_line(r->data, i, &w)) return 0;
            walls.push_back(w);
            // The short row has room for one thickness and gets the mean: 0.8 at the start and 1.2
            // at the end give 1.
            std::fprintf(f, "%d %d %d %.6lg\n", w.number, w.start, w.end, 0.5 * (w.t_start + w.t_end));
        } else {
            int number = 0, start = 0, end = 0;
            double t = 0;
            if (!r->line(r->data, i, &number, &start, &end, &t)) return 0;
            std::fprintf(f, "%d %d %d %.6lg\n", number, start, end, t);
        }
    }
    if (wall) {
        std::fprintf(f, "\nNEWLINES\n");
        // The position of each field matters: Write_Kind_1 picks fields by index, counted from 0,
        // with the thicknesses at 5 and 6, the sagitta at 7, the flag at 8, the radii at 9 to 12
        // and the angles at 14 and 15.
        for (const XAMO_WALL_LINE& w : walls)
            std::fprintf(f, "%d %d %d 0 0 %.6lg %.6lg %.6lg %d %.6lg %.6lg %.6lg %.6lg 1 %.6lg %.6lg 0\n", w.number,
                         w.start, w.end, w.t_start, w.t_end, w.sagitta, w.flag, w.radius[0], w.radius[1], w.radius[2],
                         w.radius[3], w.angle_start, w.angle_end);
        // NEWLINES carries no count, so this negative number marks the end of its rows for
        // Write_Kind_1.
        std::fprintf(f, " -1\n");
        if (r->values) {
            int n = 0;
            double v[10] = {};
            if (!r->values(r->data, &n, v)) return 0;
            std::fprintf(f, "%d", n);
            for (int i = 0; i < n && i < 10; ++i) std::fprintf(f, " %.6lg", v[i]);
            std::fprintf(f, "\n");
        }
    }
    // The single prints are not checked; the stream's error flag stays set after a failure and is
    // asked once here.
    return std::ferror(f) ? 0 : 1;
}

// The request must hold at least one node, one line and the callback that fits the model. The
// returned block has no references yet, so the next purge deletes it unless the caller adds one.
XAMO_SECTION_BLOCK* Export(const XAMO_EXPORT_REQUEST* r, bool wall) {
    if (r == nullptr || r->node_count <= 0 || r->line_count <= 0 || r->node == nullptr ||
        (wall ? r->wall_line == nullptr : r->line == nullptr))
        return nullptr;
    const std::string path = Get_XPRT_Path();
    std::remove(path.c_str());  // a link in its place goes, the file it named stays untouched
    // Written beside the exchange file and renamed over it when whole: a link planted under its
    // fixed name is replaced, never followed, and a failed write is told with its cause.
    std::FILE* f = KTW_Open_Replacement(path.c_str(), "wb");
    if (f == nullptr) return nullptr;
    const int ok = Write_Exchange(f, r, wall);
    if (!ok) {
        KTW_Discard_Replacement(f);
        return nullptr;
    }
    if (KTW_Commit_Replacement(f) != 0) return nullptr;
    XAMO_SECTION_BLOCK* b = New_XAMO_Block();
    // The text is taken back from the finished file by the same reader as a program's answer, so
    // name, kind and size are set by one set of rules.
    Read_XAMO_Answer_File(b, path.c_str());
    return b;
}

// Each block becomes a numbered sync line, then kind, size and name, then the raw text.
// Load_XAMO_Store depends on this order and on the numbers running from 1 without a gap.
int Write_Store(std::FILE* f, void*) {
    std::fputs("ZIRBO-XAMO-ConversionFile V.1\n", f);
    int k = 0;
    for (const XAMO_SECTION_BLOCK* b = head; b; b = b->next) {
        std::fprintf(f, "\n@SYNC%d@\n%d %d ", ++k, b->kind, b->size);
        if (Write_Guillemet_String(f, b->name) != 0) return 0;
        // The size includes the terminating zero, which is not written: the text "abc" has size 4
        // and puts 3 bytes into the file. They follow the name directly, because the loader counts
        // its bytes from there.
        if (b->size > 1 && b->text) std::fwrite(b->text, 1, static_cast<std::size_t>(b->size - 1), f);
        std::fputc('\n', f);
    }
    return std::ferror(f) ? 0 : 1;
}

// ---- XAMO.EIN ----

// Fields of the line at the cursor; the number of fields read.
int Scan_Row(const char* line, double* v, int n) {
    // strtod skips line feeds like blanks, so without this copy of the single line a short row
    // would be filled up with numbers from the next one.
    const std::string text = Line_at(line);
    int read = 0;
    const char* p = text.c_str();
    while (read < n) {
        char* end = nullptr;
        const double x = std::strtod(p, &end);
        // The first field that is no finite number ends the row: "3 0 x 7" gives 2 fields. Fields
        // not reached keep the value the caller put there.
        if (end == p || !std::isfinite(x)) break;
        v[read++] = x;
        p = end;
    }
    return read;
}

// A whole number of the text; out of range or not a number (a damaged text) gives 0.
int As_Int(double v) { return std::isfinite(v) && std::fabs(v) < 2e9 ? static_cast<int>(v) : 0; }

// The rows behind the cursor, at most n (a damaged text may hold fewer than its count says).
std::vector<const char*> Rows(int n) {
    std::vector<const char*> rows;
    // The count is tested before a line is taken, so after n rows the cursor rests on the line
    // behind them. A negative n gives no rows. The pointers lead into the block's text and need it
    // to stay in place.
    for (const char* line; static_cast<int>(rows.size()) < n && (line = Next_XAMO_Block_Line()) != nullptr;)
        rows.push_back(line);
    return rows;
}

// Writes the node table and the line table, and for the modeller also the full wall lines and a
// row of values. A missing NODES or LINES section puts -1 in place of its table and ends the
// record there.
bool Write_Kind_1(std::FILE* f, const XAMO_SECTION_BLOCK* b, int modeller) {
    int n = 0;
    if (!Find_XAMO_Block_Section(b, "NODES", &n)) return std::fprintf(f, " -1\n") > 0;
    const std::vector<const char*> nodes = Rows(n);
    // The count written is that of the rows found, so it agrees with what follows: "NODES 5" with
    // three lines left in the text gives 3.
    std::fprintf(f, " %d /\n", static_cast<int>(nodes.size()));
    for (const char* row : nodes) {
        double v[3] = {};
        Scan_Row(row, v, 3);
        std::fprintf(f, " %d %f %f /\n", As_Int(v[0]), v[1], v[2]);
    }
    int m = 0;
    if (!Find_XAMO_Block_Section(b, "LINES", &m)) return std::fprintf(f, " -1\n") > 0;
    const std::vector<const char*> lines = Rows(m);
    std::fprintf(f, " %d /\n", static_cast<int>(lines.size()));
    for (const char* row : lines) {
        double v[4] = {};
        Scan_Row(row, v, 4);
        std::fprintf(f, " %d %d %d %f /\n", As_Int(v[0]), As_Int(v[1]), As_Int(v[2]), v[3]);
    }
    if (!modeller) return true;
    if (!Find_XAMO_Block_Section(b, "NEWLINES", nullptr)) {
        std::fprintf(f, " -1\n");
    } else {
        // The number of rows is bounded by the count of the LINES section, still held in m. A
        // negative line number or a row without a number ends them earlier.
        std::vector<std::vector<double>> rows;
        for (const char* line; static_cast<int>(rows.size()) < m && (line = Next_XAMO_Block_Line()) != nullptr;) {
            std::vector<double> v(16, 0.0);
            if (Scan_Row(line, v.data(), 16) < 1 || v[0] < 0) break;
            rows.push_back(v);
        }
        std::fprintf(f, " %d /\n", static_cast<int>(rows.size()));
        // The order changes on the way: the flag comes first, then number, start, end, both
        // thicknesses, sagitta, radii and angles. Fields 3, 4 and 13 are left out. Angles turn
        // from degrees to radians, so 90 is written as 1.570796.
        for (const std::vector<double>& v : rows)
            std::fprintf(f, " %d %d %d %d %f %f %f %f %f %f %f %f %f /\n", As_Int(v[8]), As_Int(v[0]), As_Int(v[1]),
                         As_Int(v[2]), v[5], v[6], v[7], v[9], v[10], v[11], v[12], v[14] * kDegreeToRadian,
                         v[15] * kDegreeToRadian);
    }
    double F[11] = {};
    int r = 0, flags = 0;
    double out[8] = {};
    if (Find_XAMO_Block_Section(b, "FEMVALUES", nullptr)) r = Scan_Row(Next_XAMO_Block_Line(), F, 11);
    // The first number of the line tells how many values should follow, while r tells how many
    // numbers were really read, that count included.
    const double count = r > 0 ? F[0] : 0;
    // Each case needs both the announced count and enough numbers read. "2 0.5 0.7" has r 3 and
    // count 2, so flags is 12 with 0.5 and 0.7. "10 1 2 3 4" announces ten but has r 5, so it also
    // falls to the second case and passes on 1 and 2.
    if (r == 11 && count > 9) {
        flags = 44;
        const int pick[8] = {1, 2, 5, 6, 7, 8, 9, 10};
        for (int i = 0; i < 8; ++i) out[i] = F[pick[i]];
    } else if (r >= 3 && count > 1) {
        flags = 12;
        out[0] = F[1];
        out[1] = F[2];
    } else if (r >= 2 && count > 0) {
        flags = 4;
        out[0] = F[1];
    }
    // The row has the same nine fields in each case; values that were not given stay 0, and
    // without any the flags are 0 too.
    std::fprintf(f, " %d %f %f %f %f %f %f %f %f /\n", flags, out[0], out[1], out[2], out[3], out[4], out[5], out[6],
                 out[7]);
    return true;
}

void Write_Kind_2(std::FILE* f, const XAMO_SECTION_BLOCK* b) {
    int n = 0;
    if (!Find_XAMO_Block_Section(b, "POLYS", &n)) {
        std::fprintf(f, " -1\n");
        return;
    }
    std::fprintf(f, " %d /\n", n);
    // Makes up to n + 1 passes: after "POLYS 2" as many as three point lists are written if the
    // text holds them.
    for (int poly = 0; poly <= n; ++poly) {
        double count = 0;
        // Each list starts with a line holding its number of points. The end of the text, a line
        // without a number or a count outside 0 to 1e6 ends the record; the upper bound also keeps
        // the cast to int in range.
        if (Scan_Row(Next_XAMO_Block_Line(), &count, 1) < 1 || count < 0 || count > 1e6) break;
        const std::vector<const char*> points = Rows(static_cast<int>(count));
        std::fprintf(f, " %d /\n", static_cast<int>(points.size()));
        for (const char* row : points) {
            double v[4] = {};
            Scan_Row(row, v, 4);
            std::fprintf(f, " %d %f %f %f /\n", As_Int(v[0]), v[1], v[2], v[3]);
        }
    }
}

}  // namespace

// ---- store and blocks ----

XAMO_SECTION_BLOCK* New_XAMO_Block() {
    // The zeroed memory is the valid empty state: kind XAMO_KIND_EMPTY, no text, no references and
    // null links, so only the link to the old tail has to be set.
    auto* b = static_cast<XAMO_SECTION_BLOCK*>(std::calloc(1, sizeof(XAMO_SECTION_BLOCK)));
    if (b == nullptr) return nullptr;
    b->previous = tail;
    if (tail) tail->next = b;
    else head = b;
    tail = b;
    return b;
}

// Does not look at the reference count, so the caller must know that nobody still holds the block.
// Null and pointers outside the list are ignored.
void Delete_XAMO_Block(XAMO_SECTION_BLOCK* block) {
    if (block == nullptr || !In_Store(block)) return;
    if (block->previous) block->previous->next = block->next;
    else head = block->next;
    if (block->next) block->next->previous = block->previous;
    else tail = block->previous;
    std::free(block->text);
    std::free(block);
}

void Clear_XAMO_Store() {
    while (head) Delete_XAMO_Block(head);
    // The cursor may lead into a text just freed, so it goes with the blocks.
    cursor = nullptr;
}

// The copy goes to the end of the list with no references and no print mark; a purge removes it if
// nobody takes it over.
XAMO_SECTION_BLOCK* Copy_XAMO_Block(const XAMO_SECTION_BLOCK* block) {
    if (block == nullptr) return nullptr;
    XAMO_SECTION_BLOCK* b = New_XAMO_Block();
    if (b == nullptr) return nullptr;
    b->kind = block->kind;
    std::memcpy(b->name, block->name, sizeof b->name);
    if (block->text && block->size > 0) {
        b->text = static_cast<char*>(std::malloc(static_cast<std::size_t>(block->size)));
        if (b->text == nullptr) {
            // The unfinished copy is already linked into the list, so it has to be unlinked as
            // well as freed.
            Delete_XAMO_Block(b);
            return nullptr;
        }
        std::memcpy(b->text, block->text, static_cast<std::size_t>(block->size));
        b->size = block->size;
    }
    return b;
}

// Reaching zero does not delete the block, so a block may be released and taken up again as long
// as no purge comes between.
XAMO_SECTION_BLOCK* Add_XAMO_Block_Reference(XAMO_SECTION_BLOCK* block, int delta) {
    if (block) block->references += delta;
    return block;
}

// Looks at kind, size, name and text; references, print mark and links do not count. Null differs
// from everything, even from null.
int Compare_XAMO_Blocks(const XAMO_SECTION_BLOCK* a, const XAMO_SECTION_BLOCK* b) {
    if (a == nullptr || b == nullptr) return 1;
    if (a->kind != b->kind || a->size != b->size || std::strcmp(a->name, b->name) != 0) return 1;
    // Settles the case of one missing text before memcmp would be given a null pointer.
    if (a->size > 0 && (a->text == nullptr) != (b->text == nullptr)) return 1;
    if (a->size > 0 && a->text && std::memcmp(a->text, b->text, static_cast<std::size_t>(a->size)) != 0) return 1;
    return 0;
}

XAMO_SECTION_BLOCK* Merge_XAMO_Block(XAMO_SECTION_BLOCK* block) {
    if (block == nullptr) return nullptr;
    for (XAMO_SECTION_BLOCK* b = head; b; b = b->next) {
        // The block would equal itself and so be deleted, hence the test for identity first.
        if (b == block || Compare_XAMO_Blocks(b, block) != 0) continue;
        b->references += block->references;
        // From here on the pointer passed in is dead, and the caller must go on with the returned
        // one.
        Delete_XAMO_Block(block);
        return b;
    }
    return block;
}

void Purge_XAMO_Blocks() {
    for (XAMO_SECTION_BLOCK* b = head; b;) {
        // The successor is read first because the deletion frees b. Blocks behind a deleted one
        // move up: when block 2 of three goes, block 3 becomes number 2.
        XAMO_SECTION_BLOCK* next = b->next;
        if (b->references == 0) Delete_XAMO_Block(b);
        b = next;
    }
}

// 0 stands for null or a block outside the list, as real numbers start at 1.
int Get_XAMO_Block_Number(const XAMO_SECTION_BLOCK* block) {
    int k = 0;
    for (const XAMO_SECTION_BLOCK* b = head; b; b = b->next) {
        ++k;
        if (b == block) return k;
    }
    return 0;
}

// The reverse of Get_XAMO_Block_Number; a number past the end runs off the list and gives null.
XAMO_SECTION_BLOCK* Get_XAMO_Block(int number) {
    if (number < 1) return nullptr;
    XAMO_SECTION_BLOCK* b = head;
    for (int k = 1; b && k < number; ++k) b = b->next;
    return b;
}

int Count_XAMO_Blocks() {
    int k = 0;
    for (const XAMO_SECTION_BLOCK* b = head; b; b = b->next) ++k;
    return k;
}

int Get_XAMO_Block_Kind(const XAMO_SECTION_BLOCK* block) { return block ? block->kind : 0; }
const char* Get_XAMO_Block_Name(const XAMO_SECTION_BLOCK* block) { return block ? block->name : nullptr; }

// The name exists twice, in the block's field and between the guillemets of the OBJECT section.
// The field is set first, so a return of 0 for a given block means that its text still shows the
// old name.
int Rename_XAMO_Block(XAMO_SECTION_BLOCK* block, const char* name) {
    if (block == nullptr) return 0;
    Set_Name(block, name);
    const char* object = Find_Line(block->text, "OBJECT");
    if (object == nullptr) return 0;
    // Find_Line returns a pointer to const; adding its offset to the block's own text gives a
    // writable one.
    char* open = std::strchr(block->text + (object - block->text), '\xAE');
    if (open == nullptr) return 0;
    char* close = open + 1;
    while (*close && *close != '\xAF' && *close != '\n') ++close;
    // The closing guillemet must stand on the same line, otherwise the text is left as it was.
    if (*close != '\xAF') return 0;
    // The field is blanked and refilled at its old width, so neither the length of the text nor
    // the block's size changes. A field of 10 characters takes the first 10 of the name.
    for (char* p = open + 1; p < close; ++p) *p = ' ';
    const std::size_t field = static_cast<std::size_t>(close - open - 1);
    std::memcpy(open + 1, block->name, std::min(field, std::strlen(block->name)));
    return 1;
}

void Unmark_XAMO_Blocks() {
    for (XAMO_SECTION_BLOCK* b = head; b; b = b->next) b->print_mark = 0;
}
void Mark_XAMO_Block(XAMO_SECTION_BLOCK* block) {
    if (block) block->print_mark = 1;
}

// Kind and name are not touched; the file readers set those themselves. The old text is freed
// before the copy, so the source must not be the block's own text.
void Set_XAMO_Block_Text(XAMO_SECTION_BLOCK* block, const char* text, int length) {
    if (block == nullptr) return;
    std::free(block->text);
    block->text = nullptr;
    block->size = 0;
    if (text == nullptr || length < 0) return;
    block->text = static_cast<char*>(std::malloc(static_cast<std::size_t>(length) + 1));
    if (block->text == nullptr) return;
    std::memcpy(block->text, text, static_cast<std::size_t>(length));
    block->text[length] = '\0';
    // Length 5 gives size 6. An empty text still has size 1, which sets it apart from no text with
    // size 0.
    block->size = length + 1;
}

// ---- block text ----

int Find_XAMO_Block_Section(const XAMO_SECTION_BLOCK* block, const char* keyword, int* count) {
    if (count) *count = 0;
    // When the keyword is missing, the cursor stays where it was.
    const char* line = block ? Find_Line(block->text, keyword) : nullptr;
    if (line == nullptr) return 0;
    if (count) {
        // The number is read from a copy of this line alone, so a keyword without one gives 0
        // instead of a number from the next row.
        const std::string rest = Line_at(line).substr(std::strlen(keyword));
        if (Scan_Checked_Text(rest.c_str(), "%d", count) != 1) *count = 0;
    }
    const char* end = std::strchr(line, '\n');
    cursor = end ? end + 1 : line + std::strlen(line);
    return 1;
}

const char* Next_XAMO_Block_Line() {
    // At the end of the text the cursor stays put, so further calls keep giving null.
    if (cursor == nullptr || *cursor == '\0') return nullptr;
    const char* line = cursor;
    const char* end = std::strchr(cursor, '\n');
    cursor = end ? end + 1 : cursor + std::strlen(cursor);
    return line;
}

int Get_XAMO_Block_Value(const XAMO_SECTION_BLOCK* block, const char key[4], double* value) {
    const char* values = block ? Find_Line(block->text, "VALUES") : nullptr;
    if (values == nullptr || key == nullptr) return 0;
    // Works with its own pointer and leaves the shared cursor alone, so it may be called between
    // the rows of another section.
    for (const char* p = std::strchr(values, '\n'); p; p = std::strchr(p + 1, '\n')) {
        if (std::strncmp(p + 1, key, 4) != 0) continue;
        char* end = nullptr;
        // p is the line feed and the key takes p + 1 to p + 4, so the number is looked for from p
        // + 5: with the key "ABCD" the line "ABCD 12.5" gives 12.5.
        const double v = std::strtod(p + 5, &end);
        if (end == p + 5 || !std::isfinite(v)) return 0;  // the first line with the key decides
        if (value) *value = v;
        return 1;
    }
    return 0;
}

// ---- exchange ----

const char* Get_XPRT_Path() {
    path_buffer = KTW_Resolve_Path(std::string(Get_Component_Base()) + xprt_name);
    return path_buffer.c_str();
}

void Read_XAMO_Answer_File(XAMO_SECTION_BLOCK* block, const char* path) {
    if (block == nullptr) return;
    Clear_Block(block);
    std::FILE* f = path ? std::fopen(path, "rb") : nullptr;
    if (f == nullptr) return;
    int kind = 0, a = 0, b = 0;
    char name[GUILLEMET_BUFFER_SIZE] = "";
    // First pass: the file counts as an answer only with an OBJECT line, three whole numbers and a
    // name of full length behind it.
    if (!Find_Line_Starting_with(f, "OBJECT", 1) || Scan_Checked(f, "%d%d%d", &kind, &a, &b) != 3 ||
        Read_Guillemet_String(f, name) != XAMO_BLOCK_NAME_LENGTH) {
        std::fclose(f);
        return;
    }
    // Second pass: the block keeps the whole text from its first byte, including the part just
    // checked.
    std::rewind(f);
    std::string text;
    char buffer[4096];
    std::size_t n;
    // Reading stops once the text has reached kStoreTextMax, which also keeps its length well
    // within an int.
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0 && static_cast<long>(text.size()) < kStoreTextMax)
        text.append(buffer, n);
    const bool failed = std::ferror(f) != 0;
    std::fclose(f);
    if (failed) return;
    Set_XAMO_Block_Text(block, text.data(), static_cast<int>(text.size()));
    if (block->text == nullptr) return;
    // Kind and name come last, so every earlier return leaves the block with kind 0.
    block->kind = kind;
    std::memcpy(block->name, name, sizeof block->name);
    block->name[XAMO_BLOCK_NAME_LENGTH] = '\0';
}

void Read_XAMO_Answer(XAMO_SECTION_BLOCK* block) { Read_XAMO_Answer_File(block, Get_XPRT_Path()); }

XAMO_SECTION_BLOCK* Run_XAMO(int mode, XAMO_SECTION_BLOCK* block) {
    const std::string program = Program_Path(std::getenv("EXEC"), "Xolt.EXE");
    if (!Exists(program)) {
        Box({"INSTALLATIONSFEHLER ?", "", "Das Programm 7K-XAMO", "ist nicht verfügbar."_cp});
        return nullptr;
    }
    // A copy, because Get_XPRT_Path hands out the shared path_buffer.
    const std::string exchange = Get_XPRT_Path();
    const std::string mode_text = std::to_string(mode);
    // The file's presence after the run is taken as the answer, so an old one must go first. If a
    // block's text is sent, that text is read back when the program leaves the file alone. With
    // mode 1 and a block of kind 2 the bits do not meet (2 & 1 is 0), and the program starts
    // without an exchange file.
    std::remove(exchange.c_str());
    // The block goes to the program whole or not at all (a write that fails is told with its
    // cause); a link planted under the exchange file's fixed name is replaced, never followed.
    if (block && (block->kind & mode) && block->text && block->size > 1 &&
        KTW_Replace_File_Contents(exchange.c_str(), block->text, static_cast<std::size_t>(block->size - 1)) != 0) {
        Box({"Die Austauschdatei", exchange.c_str(), "kann nicht geschrieben werden."});
        return block;
    }
    const char* modeller = modeller_switch && Test_XAMO_Modeller() ? "1" : "0";
    Init_Message();
    Fill_Message("    Warte auf");
    Fill_Message("    7K-XAMO");
    Fill_Message(" ");
    Set_Message_Symbol(4, 1, 10, 10);
    Show_Message();
    const char* argv[] = {program.c_str(), mode_text.c_str(), exchange.c_str(), caller_id.c_str(), modeller, nullptr};
    // Flushes all open output streams, so that pending output is written before the other program
    // runs.
    std::fflush(nullptr);
    // Waits for the program to end. Its return value is not looked at; the exchange file decides
    // what happens next.
    KTWSpawnv(KTW_SPAWN_WAIT, program.c_str(), argv);
    Quit_Message();
    if (!Exists(exchange)) return block;
    // The new block is made only once an answer is there, so a cancelled run adds nothing to the
    // store.
    if (block == nullptr) block = New_XAMO_Block();
    Read_XAMO_Answer(block);
    return block;
}

XAMO_SECTION_BLOCK* Export_XAMO_Line_Model(const XAMO_EXPORT_REQUEST* request) { return Export(request, false); }
XAMO_SECTION_BLOCK* Export_XAMO_Wall_Model(const XAMO_EXPORT_REQUEST* request) { return Export(request, true); }

namespace {
// Export asks for indices from 0 up to the counts of the request, so the arrays must really hold
// that many entries.
int Array_Node(void* data, int i, int* number, double* y, double* z) {
    const auto* r = static_cast<const XAMO_ARRAYS_REQUEST*>(data);
    *number = r->nodes[i].number;
    *y = r->nodes[i].y;
    *z = r->nodes[i].z;
    return 1;
}
int Array_Line(void* data, int i, XAMO_WALL_LINE* line) {
    *line = static_cast<const XAMO_ARRAYS_REQUEST*>(data)->lines[i];
    return 1;
}
int Array_Values(void* data, int* count, double values[10]) {
    const auto* r = static_cast<const XAMO_ARRAYS_REQUEST*>(data);
    *count = r->value_count;
    for (int i = 0; i < r->value_count && i < 10 && r->values; ++i) values[i] = r->values[i];
    return 1;
}
}  // namespace

XAMO_SECTION_BLOCK* Export_XAMO_Arrays(const XAMO_ARRAYS_REQUEST* request) {
    if (request == nullptr || request->nodes == nullptr || request->lines == nullptr) return nullptr;
    // The plain line callback stays null, since a wall export goes by Array_Line. The request is
    // read through const pointers in the callbacks, so the const_cast changes nothing in it.
    XAMO_EXPORT_REQUEST r{request->name,
                          request->object_id,
                          request->node_count,
                          request->line_count,
                          Array_Node,
                          nullptr,
                          Array_Line,
                          request->value_count >= 0 && request->values ? Array_Values : nullptr,
                          const_cast<XAMO_ARRAYS_REQUEST*>(request)};
    return Export(&r, true);
}

// ---- store file ----

const char* Get_XAMO_Store_Path(int n) {
    // The name is made from the component's file name, in its folder: the first four characters
    // of the whole path would name a file outside the project.
    const std::filesystem::path base(KTW_Resolve_Path(Get_Component_Base()));
    // With the extension ".ZXM" a base name "PROJECT" gives "PROJ2.ZXM" for n = 2 and "PROJ.ZXM"
    // for n = -1. A name shorter than four characters is used whole.
    std::string name = base.filename().string().substr(0, 4);
    if (n >= 0) name += std::to_string(n);
    name += zxm_extension;
    path_buffer = (base.parent_path() / name).string();
    return path_buffer.c_str();
}

void Save_XAMO_Store(int n) {
    const std::string path = Get_XAMO_Store_Path(n);
    // The old file goes even when the store is empty, so that a later load does not bring deleted
    // blocks back.
    std::remove(path.c_str());
    if (head == nullptr) return;
    if (!Write_KTWExport_File(path.c_str(), Write_Store, nullptr))
        Box({"Dateieröffnungsfehler:"_cp, "Die aus 7K-XAMO importierten", "Querschnitte können nicht"_cp,
             "gesichert werden!"});
}

// All block pointers held from before are invalid after this call. Loaded blocks start without
// references, so these must be taken before the next purge, or the blocks are deleted.
void Load_XAMO_Store(int n) {
    Clear_XAMO_Store();
    std::FILE* f = std::fopen(Get_XAMO_Store_Path(n), "rb");
    if (f == nullptr) return;
    for (int k = 1;; ++k) {
        // Sync lines are expected in the order 1, 2, 3; the first one missing or unreadable ends
        // the load, and the blocks read so far stay.
        const std::string sync = "@SYNC" + std::to_string(k) + "@";
        int kind = 0, size = 0;
        char name[GUILLEMET_BUFFER_SIZE] = "";
        if (!Find_Line_Starting_with(f, sync.c_str(), 0) || Scan_Checked(f, "%d%d", &kind, &size) != 2 ||
            Read_Guillemet_String(f, name) != XAMO_BLOCK_NAME_LENGTH || size > kStoreTextMax)
            break;
        XAMO_SECTION_BLOCK* b = New_XAMO_Block();
        if (b == nullptr) break;
        b->kind = kind;
        std::memcpy(b->name, name, sizeof b->name);
        b->name[XAMO_BLOCK_NAME_LENGTH] = '\0';
        std::string text;
        // A size of 0 or 1 reads nothing. If the file ends early, the block gets the bytes that
        // were there and a size to match.
        for (int i = 0; i < size - 1; ++i) {
            const int c = std::fgetc(f);
            if (c == EOF) break;
            text.push_back(static_cast<char>(c));
        }
        Set_XAMO_Block_Text(b, text.data(), static_cast<int>(text.size()));
    }
    std::fclose(f);
}

// ---- settings and modeller ----

void Set_XPRT_Name(const char* text) { Set_Setting(xprt_name, text); }
void Set_ZXM_Extension(const char* text) { Set_Setting(zxm_extension, text); }
void Set_XAMO_Caller_Id(const char* text) { Set_Setting(caller_id, text); }
void Enable_XAMO_Modeller() {
    modeller_switch = 1;
    Set_DWQB_Extended_Switch(1);  // the modeller's sections need the extended analysis path
}
void Reset_XAMO_Modeller() {
    modeller_switch = 0;
    modeller_cached = -1;
}

// Needs both programs and looks at the disk on each call.
int Test_XAMO_Modeller() {
    const char* exec = KTWGetEnv("EXEC");
    if (!Exists(Program_Path(exec, "Xolt.EXE"))) return 0;
    return Exists(Program_Path(exec, "Fendrix.exe")) ? 1 : 0;
}

int Is_XAMO_Modeller_Available() {
    if (!modeller_switch) return 0;
    // The first result is kept, so a program installed later is noticed only after
    // Reset_XAMO_Modeller.
    if (modeller_cached < 0) modeller_cached = Test_XAMO_Modeller();
    return modeller_cached;
}

// ---- XAMO.EIN ----

int Write_XAMO_EIN_to(std::FILE* file, int modeller) {
    if (file == nullptr) return 0;
    int k = 0;
    for (const XAMO_SECTION_BLOCK* b = head; b; b = b->next) {
        // Each block gets its heading, even one of a kind without a body, so the record number
        // stays equal to Get_XAMO_Block_Number.
        std::fprintf(file, "\n#Q%06d\n %d %d /\n '%s' /\n", ++k, b->kind, modeller ? 1 : 0, b->name);
        if (b->kind == XAMO_KIND_LINE_MODEL) Write_Kind_1(file, b, modeller);
        else if (b->kind == XAMO_KIND_POLYGON) Write_Kind_2(file, b);
    }
    return std::ferror(file) ? 0 : 1;
}

void Write_XAMO_EIN() {
    // The thin-walled model builder reads the file while the store changes: it is replaced in
    // one step, and a file that cannot be written leaves the old one standing.
    const char* path = Make_Component_Path_Static(Get_XAMO_EIN_Name());
    const std::string target = path ? path : "";
    int modeller = Test_XAMO_Modeller();
    // The modeller flag travels through the data pointer, as the lambda captures nothing.
    auto write = [](std::FILE* f, void* data) { return Write_XAMO_EIN_to(f, *static_cast<int*>(data)); };
    if (target.empty() || !Write_KTWExport_File(target.c_str(), write, &modeller))
        Box({"Dateieröffnungsfehler:"_cp, "", "Die Querschnittsdatei kann", "nicht erzeugt werden!"});
}

// ---- profile-description glue ----

namespace {
void Hook_Add(XAMO_SECTION_BLOCK* b) { Add_XAMO_Block_Reference(b, 1); }
void Hook_Release(XAMO_SECTION_BLOCK* b) { Add_XAMO_Block_Reference(b, -1); }
int Hook_Number(const XAMO_SECTION_BLOCK* b) { return Get_XAMO_Block_Number(b); }
XAMO_SECTION_BLOCK* Hook_Find(int number) { return Get_XAMO_Block(number); }
}  // namespace

void Install_XAMO_Profile_Hooks() {
    // Static, because its address is handed over and must stay valid after this function returns.
    static const PROFILE_USER_BLOCK_HOOKS hooks = {Hook_Add, Hook_Release, Hook_Number, Hook_Find};
    Set_Profile_User_Block_Hooks(&hooks);
}

int Reload_User_Sections() {
    Load_XAMO_Store(-1);
    Write_XAMO_EIN();
    return 1;
}

int Save_User_Sections() {
    // The purge comes first, so unused blocks are not saved and both files number the remaining
    // blocks alike.
    Purge_XAMO_Blocks();
    Save_XAMO_Store(-1);
    Write_XAMO_EIN();
    return 1;
}

int Edit_Profile_Description_User(PROFILE_DESCRIPTION* description) {
    if (description == nullptr || description->shape_type != SHAPE_USER) return 0;
    XAMO_SECTION_BLOCK* copy = nullptr;
    if (description->user_block) {
        // The program works on a copy, so the description's own block stays as it was if the run
        // brings nothing, and other holders of that block do not see the edit.
        copy = Copy_XAMO_Block(description->user_block);
        if (copy == nullptr) return 1;
    }
    XAMO_SECTION_BLOCK* result = Merge_XAMO_Block(Run_XAMO(1, copy));
    // An unchanged answer merges with the block the description had: it keeps it.
    if (result && result != description->user_block) {
        // For a block held once, a changed answer takes the copy from 0 to 1 reference and the old
        // block from 1 to 0; the purge below then deletes the old one. If others still hold it, it
        // stays.
        Add_XAMO_Block_Reference(result, 1);
        Add_XAMO_Block_Reference(description->user_block, -1);
        description->user_block = result;
    }
    // Also removes a copy left over when the program could not be started.
    Purge_XAMO_Blocks();
    Write_XAMO_EIN();
    return 1;
}
