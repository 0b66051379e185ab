/*
 * Reads, writes, resizes and copies blocks made of an int, a double and a string array, whose text
 * form is counts followed by values. Read_Word cuts out a word, the Scan functions turn it into a
 * checked number, and Read_KTWExportParam gathers these before it sizes the block. The arrays are
 * allocated and released through Resize_KTWExportParam, on which reading, copying, setting and
 * freeing rely. Bad or missing values in the text are put down by Note_KTWExport_Read_Error in
 * g_read_error; its first reason stays until cleared, so clear it before a read whose own reason
 * is wanted.
 */
#include "ktwlib/ktwparam.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "base/compfile.h"
#include "base/mem.h"
#include "base/strhelp.h"

namespace {

// Longest word in bytes without the terminator; a buffer handed to Read_Word needs one byte more.
constexpr std::size_t kWordMax = 64;
std::string g_read_error;

// Reads the next blank-separated word (at most kWordMax bytes); false at end of file or for a
// longer word.
bool Read_Word(std::FILE* file, char* word) {
    int c = std::fgetc(file);
    while (c != EOF && std::isspace(c)) c = std::fgetc(file);
    if (c == EOF) return false;
    std::size_t n = 0;
    while (c != EOF && !std::isspace(c)) {
        // The 65th byte of a word ends the attempt; what was read up to there stays consumed.
        if (n == kWordMax) return false;
        word[n++] = static_cast<char>(c);
        c = std::fgetc(file);
    }
    // The separator belongs to the next item only when it is a line end: keep it for line readers.
    if (c == '\n') std::ungetc(c, file);
    word[n] = '\0';
    return true;
}

// Grows or shrinks one array to count entries, clearing the new ones; false when it cannot.
template <class T>
bool Resize_Array(T*& array, int& count, int new_count) {
    // On failure array and count stay as they were, so the two still match. Dropped entries are
    // not looked at: whatever they own must be released beforehand.
    if (new_count == count) return true;
    // Size 0 frees the array instead of reallocating it, which keeps the rule that an array is
    // NULL exactly when its count is 0.
    if (new_count == 0) {
        MEM_FREE(array);
        array = nullptr;
        count = 0;
        return true;
    }
    // The result goes to a separate pointer, because overwriting array with a null result would
    // lose the block still in use.
    T* grown = static_cast<T*>(MEM_REALLOC(array, sizeof(T) * static_cast<std::size_t>(new_count)));
    if (grown == nullptr) return false;
    for (int i = count; i < new_count; ++i) grown[i] = T{};
    array = grown;
    count = new_count;
    return true;
}

bool Valid_Count(int n) { return n >= 0 && n <= KTW_EXPORT_MAX_COUNT; }

}  // namespace

// The pointer leads into g_read_error, so it holds only until the next reason is noted or cleared;
// copy the text to keep it.
const char* Get_KTWExport_Read_Error() { return g_read_error.c_str(); }
void Clear_KTWExport_Read_Error() { g_read_error.clear(); }

int Note_KTWExport_Read_Error(std::FILE* file, const char* what) {
    // A reader further out that reports its own failure afterwards does not replace the more exact
    // reason noted first.
    if (!g_read_error.empty()) return 0;
    long line = 0;
    if (file != nullptr) {
        // The line is found by rereading the file from its start up to the present position, which
        // is then restored. Where the position cannot be told or set, line stays 0 and the message
        // goes without a line number.
        const long at = std::ftell(file);
        if (at >= 0 && std::fseek(file, 0, SEEK_SET) == 0) {
            line = 1;
            for (long i = 0; i < at; ++i) {
                const int c = std::fgetc(file);
                if (c == EOF) break;
                if (c == '\n' && i + 1 < at) ++line;
            }
            std::fseek(file, at, SEEK_SET);
        }
    }
    g_read_error = "Austauschdatei fehlerhaft";
    if (line > 0) g_read_error += " in Zeile " + std::to_string(line);
    g_read_error += ": ";
    g_read_error += what == nullptr ? "" : what;
    return 0;
}

// The word is consumed even when it is refused, and *value is then left untouched. The base
// decides how a leading zero reads: "010" is 8 with base 0 and 10 with base 10.
int Scan_KTWExport_Int(std::FILE* file, int base, int* value) {
    char word[kWordMax + 1];
    if (file == nullptr || value == nullptr || !Read_Word(file, word)) return 0;
    char* end = nullptr;
    errno = 0;
    const long v = std::strtol(word, &end, base);
    // The whole word must be a number, so "12x" is refused. ERANGE is needed where long is no
    // wider than int: strtol then returns the limit itself, which would pass the range test.
    if (end == word || *end != '\0' || errno == ERANGE || v < INT_MIN || v > INT_MAX) return 0;
    *value = static_cast<int>(v);
    return 1;
}

int Scan_KTWExport_Double(std::FILE* file, double* value) {
    char word[kWordMax + 1];
    if (file == nullptr || value == nullptr || !Read_Word(file, word)) return 0;
    char* end = nullptr;
    const double v = std::strtod(word, &end);
    // The finite test refuses the words "inf" and "nan", which strtod accepts, and also an
    // overflow such as "1e999".
    if (end == word || *end != '\0' || !std::isfinite(v)) return 0;
    *value = v;
    return 1;
}

int Init_KTWExportParam(KTW_EXPORT_PARAM* block) {
    if (block == nullptr) return 0;
    *block = KTW_EXPORT_PARAM{};
    return 1;
}

// Negative sizes count as 0. A failure in one array does not stop the others, so after a 0 some
// may already have the new size; each count still fits its array.
int Resize_KTWExportParam(KTW_EXPORT_PARAM* block, int ints, int doubles, int strings) {
    if (block == nullptr) return 0;
    ints = std::max(ints, 0);
    doubles = std::max(doubles, 0);
    strings = std::max(strings, 0);
    int ok = 1;
    if (!Resize_Array(block->ints, block->int_count, ints)) ok = 0;
    if (!Resize_Array(block->doubles, block->double_count, doubles)) ok = 0;
    // Strings beyond the new size are freed before the pointer array shrinks, since their pointers
    // are gone afterwards. Going from 4 to 2 frees slots 2 and 3.
    for (int i = strings; i < block->string_count; ++i) {
        MEM_FREE(block->strings[i]);
        block->strings[i] = nullptr;
    }
    if (!Resize_Array(block->strings, block->string_count, strings)) ok = 0;
    return ok;
}

void Free_KTWExportParam(KTW_EXPORT_PARAM* block) {
    if (block == nullptr) return;
    Resize_KTWExportParam(block, 0, 0, 0);
    *block = KTW_EXPORT_PARAM{};
}

// Empties the values but keeps the sizes, unlike Free_KTWExportParam.
void Clear_KTWExportParam(KTW_EXPORT_PARAM* block) {
    if (block == nullptr) return;
    for (int i = 0; i < block->int_count; ++i) block->ints[i] = 0;
    for (int i = 0; i < block->double_count; ++i) block->doubles[i] = 0.0;
    for (int i = 0; i < block->string_count; ++i) {
        MEM_FREE(block->strings[i]);
        block->strings[i] = nullptr;
    }
}

// The block is overwritten as empty without freeing, so arrays it still held would be lost. It is
// filled only after all values have been read, which is why the early returns need no cleanup.
int Read_KTWExportParam(std::FILE* file, int ints, int doubles, int strings, KTW_EXPORT_PARAM* block, int take_counts) {
    if (file == nullptr || block == nullptr) return 0;
    *block = KTW_EXPORT_PARAM{};
    int counts[3] = {0, 0, 0};
    const int wanted[3] = {ints, doubles, strings};
    for (int k = 0; k < 3; ++k) {
        // A negative wanted size means that the file holds no count of this kind, unless the block
        // takes the file's counts. With sizes 3, -1, 2 and bit 0 clear, two counts are read and
        // the doubles stay at 0.
        if (wanted[k] < 0 && (take_counts & 1) == 0) continue;
        if (!Scan_KTWExport_Int(file, 10, &counts[k]))
            return Note_KTWExport_Read_Error(file, "Anzahlen des Parameterblocks erwartet");
        if (!Valid_Count(counts[k]))
            return Note_KTWExport_Read_Error(file, "Anzahl im Parameterblock ausserhalb des Bereichs");
    }
    // The values are gathered first, so that a count is believed only as far as values follow.
    std::vector<int> int_values;
    std::vector<double> double_values;
    std::vector<std::string> string_values;
    for (int i = 0; i < counts[0]; ++i) {
        int v = 0;
        if (!Scan_KTWExport_Int(file, 10, &v))
            return Note_KTWExport_Read_Error(file, "ganze Zahl des Parameterblocks fehlt");
        int_values.push_back(v);
    }
    for (int i = 0; i < counts[1]; ++i) {
        double v = 0.0;
        if (!Scan_KTWExport_Double(file, &v))
            return Note_KTWExport_Read_Error(file, "Gleitkommazahl des Parameterblocks fehlt");
        double_values.push_back(v);
    }
    // Read_Word leaves the line end after the last number unread; the texts start on the line
    // after it.
    if (counts[2] > 0) Skip_Rest_of_Line(file);
    for (int i = 0; i < counts[2]; ++i) {
        int c = std::fgetc(file);
        while (c == ' ' || c == '\t' || c == '\n' || c == '\r') c = std::fgetc(file);
        if (c == EOF) return Note_KTWExport_Read_Error(file, "Text des Parameterblocks fehlt");
        // The first byte that is not blank goes back, so that Read_Guillemet_String sees the text
        // from its beginning.
        std::ungetc(c, file);
        char buffer[GUILLEMET_BUFFER_SIZE];
        Read_Guillemet_String(file, buffer);
        // One text a line: what a cut long text leaves on its line is not the next text.
        if (c == 0xAE) Skip_Rest_of_Line(file);
        string_values.emplace_back(buffer);
    }
    // With bit 0 clear the caller's sizes win. For 2 wanted ints and 5 in the file, all five are
    // read and the first two kept; for 5 wanted and 2 in the file, entries 2 to 4 stay 0.
    const int sizes[3] = {(take_counts & 1) ? counts[0] : std::max(ints, 0),
                          (take_counts & 1) ? counts[1] : std::max(doubles, 0),
                          (take_counts & 1) ? counts[2] : std::max(strings, 0)};
    // A failed resize may have allocated some of the arrays already, hence the freeing.
    if (!Resize_KTWExportParam(block, sizes[0], sizes[1], sizes[2])) {
        Free_KTWExportParam(block);
        return 0;
    }
    for (int i = 0; i < std::min(sizes[0], counts[0]); ++i) block->ints[i] = int_values[static_cast<std::size_t>(i)];
    for (int i = 0; i < std::min(sizes[1], counts[1]); ++i)
        block->doubles[i] = double_values[static_cast<std::size_t>(i)];
    for (int i = 0; i < std::min(sizes[2], counts[2]); ++i)
        block->strings[i] = MEM_STRDUP(string_values[static_cast<std::size_t>(i)].c_str());
    return 1;
}

int Write_KTWExportParam(std::FILE* file, const KTW_EXPORT_PARAM* block) {
    if (file == nullptr || block == nullptr) return 0;
    // An array that is NULL is written with count 0, whatever its count says, so the count line
    // matches the values that follow.
    const int ni = block->ints ? block->int_count : 0;
    const int nd = block->doubles ? block->double_count : 0;
    const int ns = block->strings ? block->string_count : 0;
    if (std::fprintf(file, "%d %d %d\n", ni, nd, ns) < 0) return 0;
    if (ni > 0) {
        for (int i = 0; i < ni; ++i)
            if (std::fprintf(file, " %d", block->ints[i]) < 0) return 0;
        if (std::fputc('\n', file) == EOF) return 0;
    }
    // Six decimals keep seven significant digits, so a value may come back rounded: 123456789 is
    // written as 1.234568e+08. A kind with count 0 gets no line at all.
    if (nd > 0) {
        for (int i = 0; i < nd; ++i)
            if (std::fprintf(file, " %.6e", block->doubles[i]) < 0) return 0;
        if (std::fputc('\n', file) == EOF) return 0;
    }
    for (int i = 0; i < ns; ++i) {
        if (Write_Guillemet_String(file, block->strings[i]) != 0) return 0;
        if (std::fputc('\n', file) == EOF) return 0;
    }
    // The stream's error flag stays set, so an error from before this call also makes the result
    // 0.
    return std::ferror(file) ? 0 : 1;
}

// Tells whether anything differs from a freshly sized block. A string slot counts as soon as it is
// not NULL, even with an empty text; a NaN double does not count, as both comparisons are false
// for it.
int KTWExportParam_Has_Values(const KTW_EXPORT_PARAM* block) {
    if (block == nullptr) return 0;
    for (int i = 0; i < block->int_count; ++i)
        if (block->ints[i] != 0) return 1;
    for (int i = 0; i < block->double_count; ++i)
        if (block->doubles[i] < 0.0 || block->doubles[i] > 0.0) return 1;
    for (int i = 0; i < block->string_count; ++i)
        if (block->strings[i] != nullptr) return 1;
    return 0;
}

int Copy_KTWExportParam(KTW_EXPORT_PARAM* target, const KTW_EXPORT_PARAM* source) {
    // Copying a block onto itself must stop here, because the clearing below would wipe the
    // source.
    if (target == nullptr || target == source) return target != nullptr;
    if (source == nullptr) return Resize_KTWExportParam(target, 0, 0, 0);
    // Resizing frees only the strings it drops. The ones in slots that remain must go first, or
    // the copies below would overwrite their pointers. If the resize then fails, the target has
    // already lost its old values.
    Clear_KTWExportParam(target);
    if (!Resize_KTWExportParam(target, source->int_count, source->double_count, source->string_count)) return 0;
    for (int i = 0; i < source->int_count; ++i) target->ints[i] = source->ints[i];
    for (int i = 0; i < source->double_count; ++i) target->doubles[i] = source->doubles[i];
    for (int i = 0; i < source->string_count; ++i) target->strings[i] = MEM_STRDUP(source->strings[i]);
    return 1;
}

// Fills the outputs to the lengths asked for, taking defaults by the same index beyond the block's
// count: with 2 ints stored, 4 asked and defaults 7, 8, 9, 10, the last two become 9 and 10. An
// output may be null to skip its kind. Strings are the block's own pointers, not copies, and a
// stored NULL is passed on without using the default.
int Get_KTWExportParam_Arrays(const KTW_EXPORT_PARAM* block, int* int_out, const int* int_defaults, int int_n,
                              double* double_out, const double* double_defaults, int double_n, const char** string_out,
                              const char* const* string_defaults, int string_n) {
    if (block == nullptr) return 0;
    for (int i = 0; int_out != nullptr && i < int_n; ++i)
        int_out[i] = i < block->int_count ? block->ints[i] : (int_defaults ? int_defaults[i] : 0);
    for (int i = 0; double_out != nullptr && i < double_n; ++i)
        double_out[i] = i < block->double_count ? block->doubles[i] : (double_defaults ? double_defaults[i] : 0.0);
    for (int i = 0; string_out != nullptr && i < string_n; ++i)
        string_out[i] = i < block->string_count ? block->strings[i] : (string_defaults ? string_defaults[i] : "");
    return 1;
}

namespace {

// Entries needed so that the largest target index fits: the map 0, -1, 5 needs 6. Negative targets
// take no room, and without a map the values go to 0 .. n-1.
int Needed_Size(int n, const int* target_map) {
    if (target_map == nullptr) return std::max(n, 0);
    int largest = -1;
    for (int i = 0; i < n; ++i) largest = std::max(largest, target_map[i]);
    return largest + 1;
}

}  // namespace

// Writes source[source_map[i]] to slot target_map[i], a missing map standing for i itself. The
// block grows where needed and never shrinks; slots that are not targeted keep their values. The
// sources must not lie in the block itself, since growing may move its arrays and a slot's string
// is freed before the new one is copied.
int Set_KTWExportParam_Arrays(KTW_EXPORT_PARAM* block, const int* int_source, const int* int_source_map, int int_n,
                              const int* int_target_map, const double* double_source, const int* double_source_map,
                              int double_n, const int* double_target_map, const char* const* string_source,
                              const int* string_source_map, int string_n, const int* string_target_map) {
    if (block == nullptr) return 0;
    int ok = 1;
    const int ni = int_source ? Needed_Size(int_n, int_target_map) : 0;
    const int nd = double_source ? Needed_Size(double_n, double_target_map) : 0;
    const int ns = string_source ? Needed_Size(string_n, string_target_map) : 0;
    if (!Resize_KTWExportParam(block, std::max(block->int_count, ni), std::max(block->double_count, nd),
                               std::max(block->string_count, ns)))
        return 0;
    auto indices = [](int i, const int* source_map, const int* target_map, int& s, int& t) {
        s = source_map ? source_map[i] : i;
        t = target_map ? target_map[i] : i;
    };
    for (int i = 0; int_source != nullptr && i < int_n; ++i) {
        int s = 0, t = 0;
        indices(i, int_source_map, int_target_map, s, t);
        // A negative index on either side skips the pair, so the slot keeps its old number.
        if (s >= 0 && t >= 0) block->ints[t] = int_source[s];
    }
    for (int i = 0; double_source != nullptr && i < double_n; ++i) {
        int s = 0, t = 0;
        indices(i, double_source_map, double_target_map, s, t);
        if (s >= 0 && t >= 0) block->doubles[t] = double_source[s];
    }
    for (int i = 0; string_source != nullptr && i < string_n; ++i) {
        int s = 0, t = 0;
        indices(i, string_source_map, string_target_map, s, t);
        // Strings differ from the numbers here: only a negative target skips the pair, while a
        // negative source index or a NULL source text empties the slot.
        if (t < 0) continue;
        MEM_FREE(block->strings[t]);
        block->strings[t] = nullptr;
        if (s >= 0 && string_source[s] != nullptr) block->strings[t] = MEM_STRDUP(string_source[s]);
    }
    return ok;
}

// An index outside gives 0, which a caller cannot tell from a stored 0; int_count shows the
// difference.
int Get_KTWExportParam_Int(const KTW_EXPORT_PARAM* block, int index) {
    if (block == nullptr || index < 0 || index >= block->int_count) return 0;
    return block->ints[index];
}

double Get_KTWExportParam_Double(const KTW_EXPORT_PARAM* block, int index) {
    if (block == nullptr || index < 0 || index >= block->double_count) return 0.0;
    return block->doubles[index];
}

const char* Get_KTWExportParam_String(const KTW_EXPORT_PARAM* block, int index) {
    // Static, so the pointer stays valid after the return. It must not be freed, and neither must
    // a slot's string, which still belongs to the block.
    static const char kEmpty[] = "";
    if (block == nullptr || index < 0 || index >= block->string_count) return kEmpty;
    return block->strings[index];
}
