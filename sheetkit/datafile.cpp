#include "sheetkit/datafile.h"
#include "base/checked_scan.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "base/rounding.h"
#include "sheetkit/message_output.h"
#include "sheetkit/replacefile.h"

namespace {

std::FILE* read_file = nullptr;
std::FILE* write_file = nullptr;
double versions[DATA_VERSION_SLOTS] = {};
int depth = 0;  // may pass the last slot; the deepest slot then stands for the deeper records

constexpr unsigned char ENCODED_BLANK = 0x8C;
// Stands for an empty text, which would otherwise leave no token at all.
constexpr char EMPTY_TEXT_MARKER[] = "!\xA7$%&/()=?";
constexpr int COMMENT_BYTES = 298;  // dropped in one piece after a '#'
constexpr int SCRATCH_BYTES = 300;

const char* const NEWER_VERSION_TEXT = "Alte Programmversion -> kann Daten nicht lesen!";

int Slot() { return depth < DATA_VERSION_SLOTS ? depth : DATA_VERSION_SLOTS - 1; }

double Current_Version() { return versions[Slot()]; }

void Skip_Data_Separators() {
    if (read_file == nullptr) return;
    for (;;) {
        const int c = std::fgetc(read_file);
        if (c == EOF) return;
        if (c <= 0x20) continue;
        if (c == '#') {
            char comment[COMMENT_BYTES + 1];
            if (std::fgets(comment, sizeof comment, read_file) == nullptr) return;
            continue;
        }
        std::ungetc(c, read_file);
        return;
    }
}

// A blank-free token as formatted input reads it, cut to size - 1 bytes (the rest is read and
// dropped, so a long token cannot run past the destination). False when there is none.
bool Read_Token(char* destination, int size) {
    if (read_file == nullptr) return false;
    int length = 0;
    for (;;) {
        const int c = std::fgetc(read_file);
        if (c == EOF) break;
        if (std::isspace(c)) {
            std::ungetc(c, read_file);
            break;
        }
        if (length < size - 1) destination[length] = static_cast<char>(c);
        ++length;
    }
    if (length == 0) return false;
    destination[length < size - 1 ? length : size - 1] = '\0';
    return true;
}

bool Read_Double(double* value) { return read_file != nullptr && Scan_Checked(read_file, "%lf", value) == 1; }

bool Read_Int(int* value) { return read_file != nullptr && Scan_Checked(read_file, "%d", value) == 1; }

int Rounded_Default(double value) {
    const double v = value >= 0 ? value + 0.5 : value - 0.5;
    if (!(v > -2147483648.0 && v < 2147483648.0)) return v > 0 ? 2147483647 : -2147483647 - 1;
    return static_cast<int>(v);
}

void Decode_Item_Text(char* text) {
    if (std::strcmp(text, EMPTY_TEXT_MARKER) == 0) {
        text[0] = '\0';
        return;
    }
    Decode_Data_Text(text);
}

// Whether a text or block of version since is in the record: a stored version a few
// thousandths below still counts.
bool Text_Present(double since) { return Round_to_Decimals(Current_Version() - since, 2) >= 0; }

int Version_Check(double stored, double program_version) {
    if (stored > program_version) {
        Report_Message_in_Mode(MESSAGE_MODE_BOX, "%s", NEWER_VERSION_TEXT);
        return 2;
    }
    return 0;
}

int Print_Result(int printed) { return printed < 0 ? 1 : 0; }

}  // namespace

// ---- reading ----

int Begin_Read_Data_File(std::FILE* file, double program_version) {
    read_file = file;
    depth = 0;
    versions[0] = 0.0;
    Skip_Data_Separators();
    double stored = 0.0;
    if (!Read_Double(&stored)) return 1;
    versions[0] = stored;
    if (stored == -1.0) return -1;
    return Version_Check(stored, program_version);
}

int Begin_Read_Data_Structure(double program_version) {
    ++depth;
    if (depth >= DATA_VERSION_SLOTS) return 1;  // nested too deep: no slot of its own
    versions[depth] = 0.0;
    Skip_Data_Separators();
    double stored = 0.0;
    if (!Read_Double(&stored)) return 1;
    versions[depth] = stored;
    return Version_Check(stored, program_version);
}

void End_Read_Data_Structure() {
    if (depth > 0) --depth;
}

int Read_Data_Item(void* destination, int type, double since, double default_value) {
    Skip_Data_Separators();
    if (since > Current_Version()) {
        switch (type) {
            case 'c':
            case 's':
            case 't': static_cast<char*>(destination)[0] = '\0'; return 0;
            case 'd': *static_cast<double*>(destination) = default_value; return 0;
            case 'i': *static_cast<int*>(destination) = Rounded_Default(default_value); return 0;
            default: return 1;
        }
    }
    switch (type) {
        case 'c': {
            if (read_file == nullptr) return 1;
            const int c = std::fgetc(read_file);
            if (c == EOF) return 1;
            static_cast<char*>(destination)[0] = static_cast<char>(c);
            return 0;
        }
        case 'd': return Read_Double(static_cast<double*>(destination)) ? 0 : 1;
        case 'i': {
            int value = 0;
            if (!Read_Int(&value)) return 1;
            *static_cast<int*>(destination) = value;
            return 0;
        }
        case 's': return Read_Token(static_cast<char*>(destination), DATA_TEXT_BYTES) ? 0 : 1;
        case 't': {
            char* text = static_cast<char*>(destination);
            if (!Read_Token(text, DATA_TEXT_BYTES)) return 1;
            Decode_Item_Text(text);
            return 0;
        }
        default: return 1;
    }
}

int Read_Data_Text(char* destination, double since, const char* default_text) {
    if (!Text_Present(since)) {
        if (default_text == nullptr) default_text = "";
        std::snprintf(destination, DATA_TEXT_BYTES, "%s", default_text);
        return 0;
    }
    Skip_Data_Separators();
    if (!Read_Token(destination, DATA_TEXT_BYTES)) return 1;
    Decode_Item_Text(destination);
    return 0;
}

int Read_Data_Block(char** text, double since, const char* default_text) {
    std::free(*text);
    *text = nullptr;
    if (!Text_Present(since)) {
        if (default_text != nullptr) {
            const std::size_t n = std::strlen(default_text);
            char* copy = static_cast<char*>(std::malloc(n + 1));
            if (copy == nullptr) return 1;
            std::memcpy(copy, default_text, n + 1);
            *text = copy;
        }
        return 0;
    }
    Skip_Data_Separators();
    int length = 0;
    if (!Read_Int(&length)) return 1;
    if (length <= 0) return 0;
    std::fgetc(read_file);  // the blank behind the length
    // Bytes are gathered as they come, so a cut file with a huge length fails without taking
    // memory for bytes that are not there.
    std::string bytes;
    for (int i = 0; i < length; ++i) {
        const int c = std::fgetc(read_file);
        if (c == EOF) return 1;
        bytes.push_back(static_cast<char>(c));
    }
    char* block = static_cast<char*>(std::malloc(bytes.size() + 1));
    if (block == nullptr) return 1;
    std::memcpy(block, bytes.data(), bytes.size());
    block[bytes.size()] = '\0';
    *text = block;
    return 0;
}

int Read_Data_Int() {
    int value = 0;
    if (Read_Data_Item(&value, 'i', 0.0, 0.0) != 0) return 1;
    return value;
}

int Read_Data_Int_Since(double since, double default_value) {
    int value = 0;
    if (Read_Data_Item(&value, 'i', since, default_value) != 0) return 1;
    return value;
}

int Skip_Data_Item(int type, double since) {
    union {
        char text[SCRATCH_BYTES];
        double d;
        int i;
    } scratch{};
    switch (type) {
        case 'c':
        case 'd':
        case 'i':
        case 's':
        case 't': return Read_Data_Item(&scratch, type, since, 0.0);
        default: return 1;
    }
}

int Skip_Current_Data_Item(int type) { return Skip_Data_Item(type, Current_Version()); }

double Get_Data_Structure_Version() { return Current_Version(); }

void Set_Data_Structure_Version(double version) { versions[Slot()] = version; }

long Tell_Data_File() { return read_file != nullptr ? std::ftell(read_file) : -1L; }

int Seek_Data_File(long offset) {
    if (read_file == nullptr) return 1;
    return std::fseek(read_file, offset, SEEK_SET) == 0 ? 0 : 1;
}

std::FILE* Get_Data_Read_File() { return read_file; }

std::FILE* Get_Data_Write_File() { return write_file; }

int Decode_Data_Text(char* text) {
    int length = 0;
    for (char* p = text; *p != '\0'; ++p, ++length) {
        if (static_cast<unsigned char>(*p) == ENCODED_BLANK) *p = ' ';
    }
    if (length == 1 && text[0] == ' ') text[0] = '\0';
    return length;
}

// ---- writing ----

int Begin_Write_Data_File(std::FILE* file, double data_version) {
    write_file = file;
    if (file == nullptr) return 1;
    return Print_Result(std::fprintf(file, " %lf  # Datenversionsnummer\n", data_version));
}

int Write_Data_Structure_Version(double version) {
    if (write_file == nullptr) return 1;
    return Print_Result(std::fprintf(write_file, " %lf # Strukturversionsnummer\n", version));
}

void End_Write_Data_Structure() {}

int Write_Data_Item(const void* source, int type) {
    if (write_file == nullptr) return 1;
    switch (type) {
        case 'c': return Print_Result(std::fprintf(write_file, " %c ", *static_cast<const char*>(source)));
        case 'd': return Print_Result(std::fprintf(write_file, " %e ", *static_cast<const double*>(source)));
        case 'i': return Print_Result(std::fprintf(write_file, " %d ", *static_cast<const int*>(source)));
        case 's': return Print_Result(std::fprintf(write_file, " %s ", static_cast<const char*>(source)));
        case 't': {
            char encoded[DATA_TEXT_BYTES];
            std::snprintf(encoded, sizeof encoded, "%s", static_cast<const char*>(source));
            if (encoded[0] == '\0') {
                std::snprintf(encoded, sizeof encoded, "%s", EMPTY_TEXT_MARKER);
            } else {
                for (char* p = encoded; *p != '\0'; ++p) {
                    if (*p == ' ') *p = static_cast<char>(ENCODED_BLANK);
                }
            }
            return Print_Result(std::fprintf(write_file, " %s ", encoded));
        }
        default: return 1;
    }
}

int Write_Data_Placeholder(int type) {
    if (write_file == nullptr) return 1;
    switch (type) {
        case 'c': return Print_Result(std::fputs(" * ", write_file));
        case 'd': return Print_Result(std::fprintf(write_file, " %e ", -1.0));
        case 'i': return Print_Result(std::fputs(" 0 ", write_file));
        case 's':
        case 't': return Print_Result(std::fputs(" *** ", write_file));
        default: return 1;
    }
}

int Write_Data_Block(char** text) {
    if (write_file == nullptr) return 1;
    const char* t = text != nullptr ? *text : nullptr;
    if (t == nullptr || t[0] == '\0') return Print_Result(std::fputs(" 0 \n", write_file));
    const std::size_t n = std::strlen(t);
    if (n > 2147483647u) return 1;
    if (std::fprintf(write_file, " %d ", static_cast<int>(n)) < 0) return 1;
    if (std::fwrite(t, 1, n, write_file) != n) return 1;
    return std::fputc('\n', write_file) == EOF ? 1 : 0;
}

int Write_Data_Comment(const char* text) {
    if (write_file == nullptr) return 1;
    // The reader drops at most COMMENT_BYTES after the '#', line end included, and a line end
    // inside would end the comment: the text is kept short and on one line.
    char line[COMMENT_BYTES - 1];
    std::snprintf(line, sizeof line, "%s", text != nullptr ? text : "");
    for (char* p = line; *p != '\0'; ++p) {
        if (*p == '\n' || *p == '\r') *p = ' ';
    }
    return Print_Result(std::fprintf(write_file, "# %s\n", line));
}

int Write_Data_Line_End() {
    if (write_file == nullptr) return EOF;
    return std::fputc('\n', write_file);
}

int Encode_Data_Text(char* text) {
    if (text[0] == '\0') {
        text[0] = ' ';
        text[1] = '\0';
    }
    int length = 0;
    for (char* p = text; *p != '\0'; ++p, ++length) {
        if (*p == ' ') *p = static_cast<char>(ENCODED_BLANK);
    }
    return length;
}

namespace {
struct Replacing_Writer {
    double data_version;
    int (*writer)(std::FILE*, void*);
    void* context;
};

int Write_Replacing(std::FILE* file, void* context) {
    const auto* w = static_cast<const Replacing_Writer*>(context);
    std::FILE* const previous = write_file;
    int result = Begin_Write_Data_File(file, w->data_version);
    if (result == 0) result = w->writer(file, w->context);
    write_file = previous;
    return result;
}
}  // namespace

int Write_Data_File_Replacing(const char* path, double data_version, int (*writer)(std::FILE* file, void* context),
                              void* context) {
    if (writer == nullptr) return 1;
    Replacing_Writer w{data_version, writer, context};
    return KTW_Write_File_Replacing(path, Write_Replacing, &w);
}
