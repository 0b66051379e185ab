// Print-control settings record: defaults, copy, file record, remarks.
#include "stahl_ec3/oliprops.h"

#include <cstring>
#include <string>

#include "base/checked_scan.h"
#include "base/mem.h"
#include "base/textbytes.h"
#include "printlist/oliverdict.h"
#include "printlist/oliwrap.h"
#include "printlist/oliwriter.h"

namespace {

// Remarks longer than this in a file are taken as a broken record.
constexpr int kMaxRemarksLength = 1000000;

// Null and empty text both become null, so the remarks copied into a record are either absent or
// hold at least one character.
char* Copy_Text(const char* text) {
    if (!text || !*text) return nullptr;
    return MEM_STRDUP(text);
}

}  // namespace

void Init_Oliprops_Record(OLIPROPS_RECORD* rec) {
    if (!rec) return;
    // The old remarks are released first, so the pointer must be null or own a text from the MEM
    // functions. A record fresh from the stack has to be zeroed before its first call.
    MEM_FREE(rec->remarks);
    // The defaults of the design program (application 731); the family's other programs share them.
    rec->graphic = 1;
    rec->additional_info = 0;
    rec->material_factors = 1;
    rec->input_parameters = 1;
    rec->nad_parameters = 0;
    rec->regulations = 1;
    rec->design_forces = 1;
    rec->intermediate_results = 1;
    rec->sketches = 1;
    rec->result_detail = 3;
    rec->detailed_combination = 1;
    rec->no_section_numbers = 0;
    rec->family_option = 0;
    rec->graphic_scale = 0.0;
    rec->result_tolerance = 0.0;
    rec->remarks = nullptr;
}

void Copy_Oliprops_Record(const OLIPROPS_RECORD* src, OLIPROPS_RECORD* dst) {
    // Copying a record onto itself must stop here, because the reset below would free the very
    // remarks that are to be copied.
    if (!src || !dst || src == dst) return;
    Init_Oliprops_Record(dst);
    // The text is duplicated before the assignment of the whole struct, which would otherwise
    // leave both records owning the same remarks.
    char* remarks = Copy_Text(src->remarks);
    *dst = *src;
    dst->remarks = remarks;
}

int Write_Oliprops_Record(FILE* file, const OLIPROPS_RECORD* r) {
    if (!file || !r) return 1;
    if (std::fprintf(file, " %d\n", OLIPROPS_RECORD_VERSION) < 0) return 1;
    // The order is that of Read_Oliprops_Record, not that of the defaults above; a new field
    // belongs at the end, together with a higher version.
    if (std::fprintf(file, " %d %d %d %d %d %lf %d %d %d %d %d %d %d %d %lf\n", r->graphic, r->additional_info,
                     r->material_factors, r->input_parameters, r->result_detail, r->graphic_scale, r->nad_parameters,
                     r->regulations, r->design_forces, r->intermediate_results, r->sketches, r->detailed_combination,
                     r->no_section_numbers, r->family_option, r->result_tolerance) < 0)
        return 1;
    // The length is counted in bytes before the blanks are replaced. The reader takes exactly that
    // many bytes, so the replacement must not change the length.
    const int length = r->remarks ? static_cast<int>(std::strlen(r->remarks)) : 0;
    if (std::fprintf(file, " %d", length) < 0) return 1;
    if (length > 0) {
        // The text is one word of the record: its blanks are written as '~'.
        std::string word = r->remarks;
        Replace_Blanks_by_Tildes(word.data());
        if (std::fprintf(file, " %s", word.c_str()) < 0) return 1;
    }
    if (std::fprintf(file, "\n") < 0) return 1;
    return std::ferror(file) ? 1 : 0;
}

int Read_Oliprops_Record(FILE* file, OLIPROPS_RECORD* r) {
    if (!file || !r) return 1;
    int version = 0;
    if (Scan_Checked(file, "%d", &version) != 1) return 1;
    if (!Check_Record_Version(version, OLIPROPS_RECORD_VERSION, RECORD_FILE_INPUT)) return 1;
    // These nine values are common to all versions. The later ones are scanned only from the
    // version that introduced them, and a field that is missing keeps what the record held before.
    if (Scan_Checked(file, "%d%d%d%d%d%lf%d%d%d", &r->graphic, &r->additional_info, &r->material_factors,
                     &r->input_parameters, &r->result_detail, &r->graphic_scale, &r->nad_parameters, &r->regulations,
                     &r->design_forces) != 9)
        return 1;
    if (version >= 1 && Scan_Checked(file, "%d", &r->intermediate_results) != 1) return 1;
    if (version >= 2 && Scan_Checked(file, "%d", &r->sketches) != 1) return 1;
    if (version >= 3 && Scan_Checked(file, "%d", &r->detailed_combination) != 1) return 1;
    if (version >= 4 && Scan_Checked(file, "%d", &r->no_section_numbers) != 1) return 1;
    if (version >= 6 && Scan_Checked(file, "%d", &r->family_option) != 1) return 1;
    if (version >= 7 && Scan_Checked(file, "%lf", &r->result_tolerance) != 1) return 1;
    // Version 5 brought the remarks, which stand behind the fields of versions 6 and 7 in the
    // file.
    if (version < 5) return 0;
    int length = 0;
    if (Scan_Checked(file, "%d", &length) != 1) return 1;
    if (length <= 0) return 0;
    if (length > kMaxRemarksLength) return 1;
    // The extra zeroed byte ends the text.
    char* text = static_cast<char*>(MEM_CALLOC(static_cast<std::size_t>(length) + 1, 1));
    int c = std::fgetc(file);  // the blank between length and text
    bool ok = c != EOF;
    // Read byte by byte by the stored length, because remarks may contain line ends, where a scan
    // for a word would stop.
    for (int i = 0; ok && i < length; ++i) {
        c = std::fgetc(file);
        if (c == EOF) ok = false;
        else text[i] = static_cast<char>(c);
    }
    if (!ok) {
        MEM_FREE(text);
        return 1;
    }
    Replace_Tildes_by_Blanks(text);
    // The old remarks are given up only now, when the new text is complete; a file that ends too
    // early leaves them in place.
    MEM_FREE(r->remarks);
    r->remarks = text;
    return 0;
}

// Wraps in place by turning blanks into line ends, so the text never grows. With a limit of 10,
// "aaaa bbbb cccc" plus line end is searched backwards from index 9, finds the blank there and
// goes on at index 10. A line without a suitable blank stays long. The result counts all line
// ends, old and new.
int Wrap_Oliprops_Remarks(char* text) {
    if (!text || !*text) return 0;
    const std::size_t size = std::strlen(text);
    std::size_t start = 0;
    while (start + 1 < size) {
        const char* nl = static_cast<const char*>(std::memchr(text + start + 1, '\n', size - start - 1));
        if (!nl) break;  // a last line without a line end is not wrapped
        const std::size_t end = static_cast<std::size_t>(nl - text);
        if (end - start > static_cast<std::size_t>(OLIPROPS_REMARKS_WRAP)) {
            std::size_t blank = start + OLIPROPS_REMARKS_WRAP - 1;
            while (blank > start && text[blank] != ' ') --blank;
            if (text[blank] == ' ') {
                text[blank] = '\n';
                start = blank + 1;
                continue;
            }
        }
        start = end + 1;
    }
    int count = 0;
    for (const char* p = text; *p; ++p)
        if (*p == '\n') ++count;
    return count;
}

// Limits the value to 0 to 10; -1 becomes 0 and 12 becomes 10.
void Clamp_Result_Tolerance(double* tolerance) {
    if (!tolerance) return;
    if (*tolerance < 0.0) *tolerance = 0.0;
    if (*tolerance > 10.0) *tolerance = 10.0;
}

void Write_OLI_Preliminary_Remarks(FILE* oli, const char* text) {
    // Without remarks the heading is left out as well.
    if (!oli || !text || !*text) return;
    Write_OLI_Text(oli, "%s", static_cast<const char*>("╬HVorbemerkungen\n"_cp));
    // Wrapped in the print-list font, so that the batch run and the window wrap alike.
    Print_Wrapped_Text(oli, text);
    Add_OLI_Para_Space(0.3);
}
