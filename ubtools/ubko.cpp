// Utility module of the in-house libraries: counted allocation, interpolation in unsorted
// tables, German number words and enumerations, null-safe printing, run-time measurement,
// installation test of 7K-XAMO, text replacement in a file and the periodic-function stack.
#include "ubtools/ubko.h"
#include "base/checked_scan.h"

#include "base/mem.h"
#include "base/rounding.h"
#include "base/textbytes.h"
#include "platform/program_end.h"
#include "platform/system/ktwdesktop.h"
#include "platform/system/ktwfile.h"
#include "platform/system/ktwpath.h"
#include "platform/system/messages.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdarg>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <new>
#include <string>
#include <string_view>

namespace {

// ---- counted allocation state ----
int block_count = 0;
// Added to each request by Total_Size; Set_Alloc_Extra_Bytes keeps it from going below 0.
int extra_bytes = 0;

// ---- installation test ----
int installation_test_pending = 1;
int xamo_installed = 0;

// ---- console and run time ----
int console_messages = 1;
int run_time_measurement = 0;
int first_start_pending = 1;
std::clock_t start_ticks[100] = {};

// ---- enumerations ----
constexpr std::size_t kListTextSize = 300;
char list_text[kListTextSize] = "";
// Decides whether the last item needs " und " before it.
int list_item_count = 0;

// ---- number words ----
constexpr std::size_t kWordSize = 128;
// The word functions return pointers into these static buffers. A result holds only until the next
// call that reaches the same function, directly or through a function for larger numbers.
char tens_buffer[kWordSize] = "";
char hundreds_buffer[kWordSize] = "";
char thousands_buffer[kWordSize] = "";
char millions_buffer[kWordSize] = "";
char milliards_buffer[kWordSize] = "";
char capitalised_buffer[kWordSize] = "";
char small_word_buffer[20] = "";

// ---- periodic functions ----
CallSometimesFunc* periodic_stack = nullptr;
// Entries in use; periodic_capacity counts the entries allocated.
int periodic_count = 0;
int periodic_capacity = 0;

constexpr const char* kErrorWord = "-Fehler-";

// Unit words 1..19 (index 0 unused); index 1 is "ein", the eins flag gives "eins".
const char* const kUnitWords[20] = {
    "",     "ein", "zwei",     "drei",     "vier",     "fünf"_cp,     "sechs",     "sieben",   "acht",     "neun",
    "zehn", "elf", "zwölf"_cp, "dreizehn", "vierzehn", "fünfzehn"_cp, "sechszehn", "siebzehn", "achtzehn", "neunzehn",
};

// Tens words by n / 10 for 2..9.
const char* const kTensWords[10] = {
    "", "", "zwanzig", "dreissig", "vierzig", "fünfzig"_cp, "sechzig", "siebzig", "achtzig", "neunzig",
};

// Copies text into a fixed buffer, cut to fit and always terminated.
template <std::size_t N>
const char* Store(char (&buffer)[N], std::string_view text) {
    // A text of N or more bytes is cut to N - 1, which leaves the last byte for the terminator.
    // The text must not lie in the same buffer, because memcpy does not allow overlap.
    const std::size_t n = text.size() < N ? text.size() : N - 1;
    std::memcpy(buffer, text.data(), n);
    buffer[n] = '\0';
    return buffer;
}

// The function in force now. It can be null while the stack still holds entries, namely after a
// suspend.
CallSometimesFunc installed_periodic = nullptr;

void Install_Periodic(CallSometimesFunc function) { installed_periodic = function; }

// Appends text to the list text, cut at the buffer's end.
void List_Append(std::string_view text) {
    const std::size_t used = std::strlen(list_text);
    // Cannot wrap below zero: the text is kept terminated, so used is at most kListTextSize - 1.
    const std::size_t room = kListTextSize - 1 - used;
    const std::size_t n = text.size() < room ? text.size() : room;
    std::memcpy(list_text + used, text.data(), n);
    list_text[used + n] = '\0';
}

void List_Append_Number(int value) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%d", value);
    List_Append(digits);
}

// Removes a trailing ", " of the list text; returns whether there was one.
bool List_Remove_Trailing_Separator() {
    const std::size_t used = std::strlen(list_text);
    if (used >= 2 && list_text[used - 2] == ',' && list_text[used - 1] == ' ') {
        list_text[used - 2] = '\0';
        return true;
    }
    return false;
}

// Total request size in bytes (size + extra bytes), or -1 when it does not fit an int.
long long Total_Size(long long size) {
    if (size < 0) return -1;
    // The sum is formed in long long, so a size near INT_MAX plus the extra bytes is caught by the
    // comparison instead of overflowing an int.
    const long long total = size + extra_bytes;
    return total > INT_MAX ? -1 : total;
}

// Writes all of data to the stream; false on a short write.
bool Write_All(std::FILE* file, const char* data, std::size_t n) {
    return n == 0 || std::fwrite(data, 1, n, file) == n;
}

}  // namespace

// =============================================================================================
// Counted allocation

int Set_Alloc_Extra_Bytes(int n) {
    extra_bytes = n > 0 ? n : 0;
    return extra_bytes;
}

int Get_Block_Count() { return block_count; }
// Frees nothing. The count is a balance since the last reset, so freeing a block allocated before
// it can take the count below 0.
void Reset_Block_Count() { block_count = 0; }

// Allocates, or resizes when block is not null; only a new block raises the count. A null result
// means a negative size or a total of zero bytes, and then the old block is neither freed nor
// changed. Failure to get memory ends in Exit_Out_of_Memory, which throws, so callers see no null
// for it.
void* Realloc_Block(void* block, int size, int zero_flag) {
    const long long total = Total_Size(size);
    if (total == 0 || size < 0) return nullptr;
    if (total < 0) Exit_Out_of_Memory();  // larger than any block this module can describe
    void* result = Mem_Realloc(__FILE__, __LINE__, "null", block, static_cast<std::size_t>(total));
    if (result == nullptr) Exit_Out_of_Memory();
    if (block == nullptr) ++block_count;
    // Clears the whole block, including contents carried over from before a resize.
    if (zero_flag) std::memset(result, 0, static_cast<std::size_t>(total));
    return result;
}

void* Alloc_Zeroed_Block(int size) { return Realloc_Block(nullptr, size, 1); }

// One block holds the row pointers followed by the cells, so a single Free_Block releases the
// matrix. With 8-byte pointers, 2 rows by 3 columns need 2 * 8 + 6 * 8 = 64 bytes, and row 1
// starts at cell 3. On a resize the row pointers are rebuilt, but old cell values are not moved to
// fit the new shape. A row or column count below 1 returns null and leaves the old matrix
// allocated.
double** Realloc_Double_Matrix(double** matrix, int rows, int cols) {
    if (rows <= 0 || cols <= 0) return nullptr;
    const long long cells = static_cast<long long>(rows) * cols;
    const long long bytes =
        rows * static_cast<long long>(sizeof(double*)) + cells * static_cast<long long>(sizeof(double));
    if (bytes > INT_MAX) Exit_Out_of_Memory();
    auto** result = static_cast<double**>(Realloc_Block(matrix, static_cast<int>(bytes), 0));
    auto* first = reinterpret_cast<double*>(result + rows);
    for (int i = 0; i < rows; ++i) result[i] = first + static_cast<long long>(i) * cols;
    return result;
}

void Resize_Double_Array(int n, double** array, const double* values) {
    if (array == nullptr) return;
    const long long count = n > 0 ? n : 0;
    const long long bytes = count * static_cast<long long>(sizeof(double));
    if (bytes > INT_MAX) Exit_Out_of_Memory();
    // Nothing is left to allocate: Realloc_Block would return null here without freeing the old
    // block, so it is freed explicitly.
    if (bytes + extra_bytes == 0) {
        Free_Block(array);
        return;
    }
    // Kept only for the comparison with values below; the resize may already have released this
    // block.
    const double* old = *array;
    auto* result = static_cast<double*>(Realloc_Block(*array, static_cast<int>(bytes), 0));
    // The old block's values survive the resize; copying from it would read freed memory.
    if (values != nullptr && values != old && count > 0) std::memmove(result, values, static_cast<std::size_t>(bytes));
    *array = result;
}

// The copy counts as a block and is to be released through Free_Block, or the count no longer
// balances. A null from Mem_Strdup is passed on uncounted.
char* Dup_String(const char* text) {
    if (text == nullptr) return nullptr;
    char* copy = Mem_Strdup(__FILE__, __LINE__, "null", text);
    if (copy != nullptr) ++block_count;
    return copy;
}

// Takes the address of the pointer and clears it, so a second call on the same slot does nothing
// and the count drops once per block. The result is null in each case.
void* Free_Block(void** slot) {
    if (slot != nullptr && *slot != nullptr) {
        Mem_Free(__FILE__, __LINE__, "null", *slot);
        --block_count;
        *slot = nullptr;
    }
    return nullptr;
}

// Passes the pointer through, so it can be wrapped around an allocating expression.
void* Check_Allocation(void* pointer) {
    if (pointer == nullptr) Exit_Out_of_Memory();
    return pointer;
}

void Exit_Out_of_Memory() {
    // Shown as a message box when the message service can still build one, else written to
    // standard error; the program ends in either case.
    static const char kText[] = "Speicher nicht aussreichend!";
    bool shown = false;
    if (!KTW_Batch_Mode()) {
        // The handler for KTW_PROGRAM_END must stay ahead of the catch-all, which would otherwise
        // swallow the exit raised by the box.
        try {
            PrintMessage("%s", kText);
            shown = true;
        } catch (const KTW_PROGRAM_END&) {
            throw;  // the box was closed with the program
        } catch (...) {
            // The box could not be built; the text still goes to standard error below.
        }
    }
    // A batch run shows no boxes, but the reason of the end must still be visible.
    if (!shown) {
        std::fputs(kText, stderr);
        std::fputc('\n', stderr);
        std::fflush(stderr);
    }
    // Control never returns to the caller. The exception unwinds the stack, so destructors run,
    // but raw handles and blocks must be released before the call.
    throw KTW_PROGRAM_END{MEM_OUT_OF_MEMORY_EXIT_CODE};
}

// =============================================================================================
// Interpolation

double Interpolate_Unsorted_Table(int n, const double xs[], const double ys[], double x) {
    // Linear interpolation through an index sorted by abscissa; the caller's tables stay
    // unchanged. For xs {10, 0}, ys {5, 1} and x = 15 the index is {1, 0}, and the result is 1 +
    // (5 - 1) / (10 - 0) * 15 = 7. An empty or null table gives 0, a single point its own
    // ordinate.
    if (n < 1 || xs == nullptr || ys == nullptr) return 0.0;
    if (n == 1) return ys[0];

    int* index = static_cast<int*>(Realloc_Block(nullptr, n * static_cast<int>(sizeof(int)), 0));
    Sort_Index_Ascending(xs, index, n);

    // Equal abscissas: the lower input index first.
    for (int k = 0; k + 1 < n; ++k) {
        const int a = index[k];
        const int b = index[k + 1];
        // Abscissas count as equal when their difference rounds to 0 at four decimals.
        if (Round_to_Decimals(std::fabs(xs[a] - xs[b]), 4) == 0.0 && a > b) {
            index[k] = b;
            index[k + 1] = a;
        }
    }

    // The last two points are the default, so an x beyond the end of the table is extrapolated
    // from them; an x at or before the start uses the first two.
    int a = index[n - 2];
    int b = index[n - 1];
    if (x <= xs[index[0]]) {
        a = index[0];
        b = index[1];
    } else {
        // The first matching interval wins, so an x that falls on an inner table point is computed
        // from the interval ending there.
        for (int k = 0; k + 1 < n; ++k) {
            if (xs[index[k]] <= x && x <= xs[index[k + 1]]) {
                a = index[k];
                b = index[k + 1];
                break;
            }
        }
    }

    double y;
    // Equal abscissas would divide by zero. That pair turns up when two points at an end of the
    // table share an abscissa and x lies on or beyond them. Different ordinates then give 1e100
    // for x >= 0 and -1e100 for a negative x.
    if (xs[a] != xs[b]) {
        y = ys[a] + (ys[b] - ys[a]) / (xs[b] - xs[a]) * (x - xs[a]);
    } else if (ys[a] == ys[b]) {
        y = ys[a];
    } else {
        y = x >= 0.0 ? 1e100 : -1e100;
    }
    Free_Block(&index);
    return y;
}

// =============================================================================================
// Number words

const char* Get_Number_Word_1_to_19(unsigned n, int eins_flag) {
    // The check also keeps the index inside the table. Zero has no word here, so callers test for
    // a remainder above 0 first.
    if (n < 1 || n > 19) return kErrorWord;
    if (n == 1 && eins_flag) return "eins";
    return kUnitWords[n];
}

const char* Get_Tens_Word(unsigned n) {
    if (n < 20 || n > 99) return kErrorWord;
    return kTensWords[n / 10];
}

// From 21 on the unit comes before the ten: 47 gives "sieben" + "und" + "vierzig". The flag
// affects the number 1 alone.
const char* Get_Number_Word_below_100(unsigned n, int eins_flag) {
    if (n == 0) return kErrorWord;
    if (n < 20) return Get_Number_Word_1_to_19(n, eins_flag);
    if (n % 10 == 0) return Get_Tens_Word(n);
    // A unit before "und" always takes "ein": einundzwanzig.
    std::string word = Get_Number_Word_1_to_19(n % 10, 0);
    word += "und";
    word += Get_Tens_Word(n);
    return Store(tens_buffer, word);
}

// Counts in hundreds up to nineteen: 1701 with the flag set gives "siebzehn" + "hundert" + "eins".
// From 2000 on the hundreds come out as the error word, so callers must split off larger parts.
const char* Get_Number_Word_below_2000(unsigned n, int eins_flag) {
    if (n < 100) return Get_Number_Word_below_100(n, eins_flag);
    const unsigned hundreds = n / 100;
    std::string word = hundreds <= 19 ? Get_Number_Word_1_to_19(hundreds, 0) : kErrorWord;
    word += "hundert";
    const unsigned rest = n % 100;
    if (rest > 0)
        word += rest < 20 ? Get_Number_Word_1_to_19(rest, eins_flag) : Get_Number_Word_below_100(rest, eins_flag);
    return Store(hundreds_buffer, word);
}

// 21001 gives "einundzwanzig" + "tausend" + "eins". Zero gives an empty text, not the error word,
// and the thousands part must stay below 2000.
const char* Get_Number_Word_Thousands(unsigned n) {
    std::string word;
    if (n >= 1000) {
        // Copied into the string at once, because the call for the rest can write the same static
        // buffer again.
        word = Get_Number_Word_below_2000(n / 1000, 0);
        word += "tausend";
    }
    const unsigned rest = n % 1000;
    if (rest > 0) word += Get_Number_Word_below_2000(rest, 1);
    return Store(thousands_buffer, word);
}

namespace {

// Thousands and rest of a value below one million, for the millions and milliards words.
std::string Below_Million_Part(unsigned n) {
    // Same split as Get_Number_Word_Thousands, but returned as a string of its own. Zero gives an
    // empty text, so round millions get nothing appended.
    std::string word;
    const unsigned thousands = n / 1000;
    if (thousands > 0) {
        word = Get_Number_Word_below_2000(thousands, 0);
        word += "tausend";
    }
    const unsigned rest = n % 1000;
    if (rest > 0) word += Get_Number_Word_below_2000(rest, 1);
    return word;
}

// "einemillion" or the count with "millionen", for a count above 0.
std::string Millions_Count_Word(unsigned m) {
    // The singular needs its own form; the general path would give "einmillionen".
    if (m == 1) return "einemillion";
    std::string word = Get_Number_Word_below_2000(m, 0);
    word += "millionen";
    return word;
}

}  // namespace

const char* Get_Number_Word_Millions(unsigned n) {
    if (n < 1000000u) return Store(millions_buffer, Get_Number_Word_Thousands(n));
    // 2000001 becomes "zweimillionen" + "eins". The count of millions must stay below 2000 for
    // Get_Number_Word_below_2000.
    std::string word = Millions_Count_Word(n / 1000000u);
    word += Below_Million_Part(n % 1000000u);
    return Store(millions_buffer, word);
}

// Splits off milliards, then millions, then the rest. 1002003004 gives "einemilliarde" +
// "zweimillionen" + "dreitausend" + "vier". Smaller values go to the next lower function, whose
// result is copied into this function's buffer.
const char* Get_Number_Word_Milliards(unsigned n) {
    if (n < 1000000000u) return Store(milliards_buffer, Get_Number_Word_Millions(n));
    const unsigned g = n / 1000000000u;
    std::string word;
    if (g == 1) {
        word = "einemilliarde";
    } else {
        word = Get_Number_Word_below_2000(g, 0);
        word += "milliarden";
    }
    const unsigned below = n % 1000000000u;
    if (below / 1000000u > 0) word += Millions_Count_Word(below / 1000000u);
    word += Below_Million_Part(below % 1000000u);
    return Store(milliards_buffer, word);
}

const char* Get_Number_Word_Capitalised(unsigned n) {
    // Zero is handled here because the functions below return an empty text for it.
    if (n == 0) return Store(capitalised_buffer, "Null");
    Store(capitalised_buffer, Get_Number_Word_Milliards(n));
    // One byte is enough, since the unit and tens words begin with plain ASCII letters. The cast
    // keeps toupper within its permitted argument range.
    capitalised_buffer[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(capitalised_buffer[0])));
    return capitalised_buffer;
}

// Words up to nine, digits from ten on. The buffer of 20 bytes holds the ten digits of the largest
// 32-bit value.
const char* Get_Small_Number_Word(unsigned n) {
    if (n == 0) return Store(small_word_buffer, "keiner");
    if (n == 1) return Store(small_word_buffer, "einer");
    if (n <= 9) return Store(small_word_buffer, kUnitWords[n]);
    std::snprintf(small_word_buffer, sizeof small_word_buffer, "%u", n);
    return small_word_buffer;
}

// =============================================================================================
// Enumerations

void Reset_Word_List() {
    list_text[0] = '\0';
    list_item_count = 0;
}

// Words and numbers share one list text, so only one enumeration can be under construction at a
// time.
void Reset_Number_List() { Reset_Word_List(); }

// Each item leaves a trailing ", " that Add_Last_Word_to_List takes off again. A null text adds an
// empty item that still counts.
void Add_Word_to_List(const char* text) {
    List_Append(text != nullptr ? text : "");
    List_Append(", ");
    ++list_item_count;
}

void Add_Number_to_List(int value) {
    List_Append_Number(value);
    List_Append(", ");
    ++list_item_count;
}

// Closes the enumeration: after "A" and "B" the text is "A, B, ", and a last "C" turns it into "A,
// B und C". A sole item stands without " und ". The list is not cleared, so a new one needs
// Reset_Word_List first.
const char* Add_Last_Word_to_List(const char* text) {
    if (list_item_count > 0) {
        List_Remove_Trailing_Separator();
        List_Append(" und ");
    }
    List_Append(text != nullptr ? text : "");
    ++list_item_count;
    return list_text;
}

const char* Add_Last_Number_to_List(int value) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%d", value);
    return Add_Last_Word_to_List(digits);
}

const char* Get_Word_List_Text() { return list_text; }

// Joins runs of consecutive values with " bis " and puts " und " before the final piece: {1, 2, 3,
// 5, 6} gives "1 bis 3, 5 und 6". As the last value stays apart, {1, 2, 3} gives "1 bis 2 und 3".
// The values are taken in the order given, without sorting. The result lies in the shared list
// text and replaces a list under construction there.
const char* Format_Number_List(int n, const int values[]) {
    Reset_Number_List();
    if (n <= 0 || values == nullptr) return list_text;

    List_Append_Number(values[0]);
    List_Append(", ");
    bool in_range = false;
    for (int i = 1; i < n; ++i) {
        // The last value never joins a range.
        if (i < n - 1 && static_cast<long long>(values[i]) == static_cast<long long>(values[i - 1]) + 1) {
            if (!in_range) {
                List_Remove_Trailing_Separator();
                List_Append(" bis ");
                in_range = true;
            }
            continue;
        }
        // Closes an open range with its end value. The last value always gets here, so no range is
        // still open after the loop.
        if (in_range) {
            List_Append_Number(values[i - 1]);
            List_Append(", ");
        }
        List_Append_Number(values[i]);
        List_Append(", ");
        in_range = false;
    }
    list_item_count = n;

    List_Remove_Trailing_Separator();
    const std::size_t len = std::strlen(list_text);
    if (len > 2) {
        // Looks backwards for the last separator. The length check above makes p start at 1 or
        // more, so the unsigned index does not wrap.
        for (std::size_t p = len - 2; p >= 1; --p) {
            if (list_text[p] == ',' && list_text[p + 1] == ' ') {
                // A copy is needed: the tail lies in list_text itself, and " und " is written over
                // its beginning.
                const std::string tail = list_text + p + 2;
                list_text[p] = '\0';
                List_Append(" und ");
                List_Append(tail);
                break;
            }
        }
    }
    return list_text;
}

// =============================================================================================
// Other text operations

int Trim_Trailing_Blanks(char* text) {
    // Returns the index of the last character that is neither blank nor newline, or -1 when there
    // is none. Newlines are stepped over, not overwritten: "ab \n" becomes "ab" because the blank
    // before the newline turns into the terminator, while "ab\n" keeps its newline. Both return 1.
    if (text == nullptr) return -1;
    long long i = static_cast<long long>(std::strlen(text)) - 1;
    while (i >= 0) {
        const char c = text[i];
        if (c == '\n' || c == '\0') {
            --i;
        } else if (c == ' ') {
            text[i] = '\0';
            --i;
        } else {
            break;
        }
    }
    return static_cast<int>(i);
}

namespace {

// The defaults stand for parts that could not be read. The tag is a field of four bytes, not
// necessarily a terminated string.
struct VersionParts {
    int first = 0;
    int second = 0;
    char tag[4] = {'?', '?', '?', '\0'};
};

VersionParts Read_Version(const char* text) {
    VersionParts parts;
    if (text == nullptr) return parts;
    const std::size_t len = std::strlen(text);
    if (len < 3) return parts;
    const char* word = nullptr;
    // Finds the start of the last word. Starting at len - 2 passes over a blank in the final
    // position, and a text without a blank before its last word keeps the defaults.
    for (std::size_t p = len - 2; p >= 1; --p) {
        if (text[p] == ' ') {
            word = text + p + 1;
            break;
        }
    }
    if (word == nullptr) return parts;
    int first = 0;
    int second = 0;
    char sep1 = 0;
    char sep2 = 0;
    char tag[5] = "";
    // The separators count as conversions too, so the numbers and the tag are conversions 1, 3 and
    // 5. For "7.2021-ab" the parts are 7, 2021 and "ab".
    const int got = Scan_Checked_Text(word, "%d%c%d%c%4s", &first, &sep1, &second, &sep2, tag);
    if (got >= 1) parts.first = first;
    if (got >= 3) parts.second = second;
    if (got >= 5) {
        // Clearing the question marks pads short tags with zeros, so that a comparison of four
        // bytes works. A tag of four characters fills the field without a terminator.
        std::memset(parts.tag, 0, sizeof parts.tag);
        std::memcpy(parts.tag, tag, std::strlen(tag));
    }
    return parts;
}

}  // namespace

// Null output pointers are skipped. The tag target must hold four bytes and may end up
// unterminated.
void Parse_Version_String(const char* text, int* first, int* second, char tag[4]) {
    const VersionParts parts = Read_Version(text);
    if (first != nullptr) *first = parts.first;
    if (second != nullptr) *second = parts.second;
    if (tag != nullptr) std::memcpy(tag, parts.tag, 4);
}

int Compare_Version_Strings(const char* a, const char* b) {
    const VersionParts va = Read_Version(a);
    const VersionParts vb = Read_Version(b);
    // The second number outranks the first: "9.2020-a" is older than "1.2021-a", since 2020 < 2021
    // settles it. Two texts without readable parts compare as equal.
    if (va.second != vb.second) return va.second > vb.second ? 1 : -1;
    if (va.first != vb.first) return va.first > vb.first ? 1 : -1;
    const int c = std::memcmp(va.tag, vb.tag, 4);
    return c > 0 ? 1 : (c < 0 ? -1 : 0);
}

// =============================================================================================
// Output and measurement

int Print_to_File(FILE* file, const char* format, ...) {
    if (file == nullptr || format == nullptr) return 0;
    va_list args;
    va_start(args, format);
    const int written = std::vfprintf(file, format, args);
    va_end(args);
    return written;
}

void Set_Console_Messages(int flag) { console_messages = flag != 0; }

int Print_Console_Message(const char* format, ...) {
    if (!console_messages || format == nullptr) return 0;
    va_list args;
    va_start(args, format);
    const int written = std::vprintf(format, args);
    va_end(args);
    // Flushed so that a line without a newline also appears at once.
    std::fflush(stdout);
    return written;
}

void Set_Run_Time_Measurement(int flag) {
    if (flag) {
        run_time_measurement = 1;
        Print_Console_Message("\n>> Rechenzeitmessung aktiviert\n");
    } else {
        // Reported only when measurement was on; switching it on is reported on each call. Both
        // lines stay silent while console messages are off.
        if (run_time_measurement) Print_Console_Message("\n>> Rechenzeitmessung deaktiviert\n");
        run_time_measurement = 0;
    }
}

void Start_Run_Time(unsigned slot) {
    if (!run_time_measurement || slot > 99) return;
    if (first_start_pending) {
        first_start_pending = 0;
        for (auto& t : start_ticks) t = 0;
    }
    // std::clock counts processor time, not elapsed time, so waiting hardly shows up in the
    // result.
    start_ticks[slot] = std::clock();
}

// Leaves the start value in place, so one slot can be read several times for running totals.
void Stop_Run_Time(unsigned slot, const char* label) {
    if (!run_time_measurement || slot > 99) return;
    const double seconds = static_cast<double>(std::clock() - start_ticks[slot]) / static_cast<double>(CLOCKS_PER_SEC);
    if (label != nullptr)
        Print_Console_Message(">> Rechenzeit %2d: %10.2f sec (%s)\n", static_cast<int>(slot), seconds, label);
    else Print_Console_Message(">> Rechenzeit %2d: %10.2f sec\n", static_cast<int>(slot), seconds);
}

// =============================================================================================
// Files and environment

int Is_7kxamo_Installed() {
    // The test runs once and its answer is kept; a later change of EXEC or of the files is not
    // noticed.
    if (installation_test_pending) {
        installation_test_pending = 0;
        const char* exec = KTWGetEnv("EXEC");
        if (exec != nullptr) {
            std::string path = exec;
            path += "\\7K-XAMO\\Xolt.exe";
            // Too long for any path of the platform: counted as not installed.
            if (path.size() < PATH_MAX && KTW_Find_File_Nocase(path, nullptr)) xamo_installed = 1;
        }
    }
    return xamo_installed;
}

// Returns the number of replacements. Zero stands for no match as well as for a failure, and the
// file is then not replaced. The search works line by line, so a pattern that continues beyond a
// newline is not found.
int Replace_in_Text_File(const char* path, const char* pattern, const char* replacement) {
    if (path == nullptr || pattern == nullptr || pattern[0] == '\0') return 0;
    if (replacement == nullptr) replacement = "";
    const std::string_view pat(pattern);
    const std::string_view rep(replacement);

    const std::string file_name = KTW_Resolve_Path(path);
    std::FILE* source = std::fopen(file_name.c_str(), "rb");
    if (source == nullptr) return 0;

    // The new text is written beside the real file (a symbolic link is followed) and replaces
    // it in one step, so an interrupted replacement leaves the file as it was.
    std::FILE* temp = KTW_Open_Replacement(file_name.c_str(), "wb");
    if (temp == nullptr) {
        std::fclose(source);
        return 0;
    }

    int count = 0;
    bool ok = true;
    char* line = nullptr;
    std::size_t capacity = 0;
    bool out_of_memory = false;
    for (;;) {
        // getline returns -1 at the end of the file and on failure alike; clearing errno first
        // lets the two be told apart.
        errno = 0;
        const ssize_t got = ::getline(&line, &capacity, source);
        if (got < 0) {
            if (errno == ENOMEM) out_of_memory = true;
            break;
        }
        // The length comes from getline, so zero bytes within a line are kept.
        const std::string_view text(line, static_cast<std::size_t>(got));
        std::size_t from = 0;
        std::size_t at;
        // Matches do not overlap: "aa" in "aaa" is found at 0, the search resumes at 2, and the
        // remaining "a" is copied as it is.
        while ((at = text.find(pat, from)) != std::string_view::npos) {
            ok = Write_All(temp, text.data() + from, at - from) && Write_All(temp, rep.data(), rep.size());
            if (!ok) break;
            ++count;
            from = at + pat.size();  // the search goes on behind the inserted text
        }
        if (ok) ok = Write_All(temp, text.data() + from, text.size() - from);
        if (!ok) break;
    }
    if (std::ferror(source) || out_of_memory) ok = false;
    // getline may have allocated the buffer even when it failed, so it is freed on each path.
    std::free(line);
    std::fclose(source);
    if (!ok && std::ferror(temp)) {
        KTW_Commit_Replacement(temp);  // fails on the stream's error and names its cause
        return 0;
    }
    if (!ok || count == 0) {
        KTW_Discard_Replacement(temp);
        // Throws, so it comes after the buffer, the source and the replacement have been dealt
        // with.
        if (out_of_memory) Exit_Out_of_Memory();
        return 0;
    }
    return KTW_Commit_Replacement(temp) == 0 ? count : 0;
}

// =============================================================================================
// Periodic functions of the property sheets

void Push_CallSometimesFunc(CallSometimesFunc function) {
    // Grows in steps of ten. Realloc_Block throws when memory runs out, so the old stack pointer
    // and capacity are still valid then.
    if (periodic_count == periodic_capacity) {
        const int capacity = periodic_capacity + 10;
        periodic_stack = static_cast<CallSometimesFunc*>(
            Realloc_Block(periodic_stack, capacity * static_cast<int>(sizeof(CallSometimesFunc)), 0));
        periodic_capacity = capacity;
    }
    periodic_stack[periodic_count++] = function;
    Install_Periodic(function);
}

// The entry below takes over, or none when the stack is empty; a pop on an empty stack leaves the
// count at 0. It also ends a suspension, because the new top is installed.
void Pop_CallSometimesFunc() {
    if (periodic_count > 0) --periodic_count;
    Install_Periodic(periodic_count > 0 ? periodic_stack[periodic_count - 1] : nullptr);
}

void Suspend_CallSometimesFunc() { Install_Periodic(nullptr); }

// Reinstalls the top entry. Suspensions do not nest: one resume ends them, however many suspend
// calls came before.
void Resume_CallSometimesFunc() { Install_Periodic(periodic_count > 0 ? periodic_stack[periodic_count - 1] : nullptr); }

// Keeps the allocated block for later pushes, so it remains in the block count.
void Clear_CallSometimesFunc_Stack() {
    periodic_count = 0;
    Install_Periodic(nullptr);
}

int Get_CallSometimesFunc_Count() { return periodic_count; }

CallSometimesFunc Get_Installed_CallSometimesFunc() { return installed_periodic; }

int Return_One() { return 1; }

int Return_Zero() { return 0; }
