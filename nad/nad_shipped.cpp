// Installation data of the national-annex library, made from the program's own defaults.
#include "nad/nad_shipped.h"

#include <filesystem>
#include <cstdio>
#include <string>
#include <system_error>

#include "base/strhelp.h"
#include "nad/nad_file.h"
#include "nad/nad_profiles.h"
#include "platform/system/ktwfile.h"

namespace {

// Builds the record in memory first, so the file is opened only once there is something to write.
// The result is 1 or 0, the reverse of Write_NAD_File, whose 0 means success here.
int Write_Set_File(const std::filesystem::path& path, int germany) {
    NAD_RECORD record;
    Make_Shipped_NAD_Record(germany, &record);
    FILE* file = KTW_Open_Replacement(path.c_str(), "w");
    if (!file) {
        std::fprintf(stderr, "cannot create %s\n", path.c_str());
        return 0;
    }
    const int written = Write_NAD_File(file, &record);
    // The commit runs even when the write failed, since the open file has to be handed back either
    // way. Both results are then checked together.
    const int closed = KTW_Commit_Replacement(file);
    if (written != 0 || closed != 0) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        return 0;
    }
    return 1;
}

// The rules of DIN EN 1995-1-1/NA that the timber block switches on for the German set.
void Set_German_EC5_Rules(NAD_EC5_BLOCK* b) {
    // These assignments only override single fields and leave the rest of the block alone, so the
    // block must already hold its initial values.
    b->base_type = 1;
    b->na1_load_duration = 1;
    b->na11_penetration = 1;
    b->na4_kmod = 1;
    b->na15_nails = 1;
    b->threaded_rods = 1;
    b->ltb_national = 1;
    b->simplified_fasteners = 1;
    b->k_cr_mode = 2;       // NA: k_cr = 2.0 / f_v,k for softwood, 2.5 / f_v,k for glulam
    b->w_net_fin_mode = 2;  // quasi-permanent combination (amendment A1)
    b->na20_reduction = 1;
    b->na21_increase = 1;
    b->na816_tension = 1;
    b->na7_hole = 1;
    // With these two values h/b = 4 gives 1 + 0.05 * 4 = 1.2, while h/b = 10 would give 1.5 and is
    // limited to 1.3. The limit is reached at h/b = 6.
    b->k_shape_factor = 0.05;  // NA: k_shape = min(1 + 0.05 h/b, 1.3)
    b->k_shape_max = 1.3;
}

// Same open, write and commit sequence as Write_Set_File, but success is judged by the byte count:
// a short fwrite counts as a failure.
int Write_Text_File(const std::filesystem::path& path, const std::string& text) {
    FILE* file = KTW_Open_Replacement(path.c_str(), "w");
    if (!file) {
        std::fprintf(stderr, "cannot create %s\n", path.c_str());
        return 0;
    }
    const size_t written = std::fwrite(text.data(), 1, text.size(), file);
    const int closed = KTW_Commit_Replacement(file);
    if (written != text.size() || closed != 0) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        return 0;
    }
    return 1;
}

}  // namespace

void Make_Shipped_NAD_Record(int germany, NAD_RECORD* r) {
    if (!r) return;
    *r = NAD_RECORD{};
    // The load factors of DIN EN 1990/NA agree with the recommended ones the block holds.
    Init_NAD_EC0_Block(&r->ec0);
    r->ec1.data[0] = 2;
    r->ec1.data[1] = 2;
    // Both sets start from the same timber block. This must stay ahead of Set_German_EC5_Rules,
    // otherwise the initial values would overwrite the German switches.
    Init_NAD_EC5_Block(&r->ec5);
    r->user_file = 0;
    if (germany) {
        r->flag = NAD_FLAG_GERMANY;
        r->base_type = 1;
        Copy_Trimmed("Deutschland", r->name, NAD_NAME_SIZE, 0);
        Init_NAD_EC2_Block_Germany(&r->ec2);
        Init_NAD_EC3_Block_Germany(&r->ec3);
        Set_German_EC5_Rules(&r->ec5);
        Init_NAD_EC6_Block_Germany(&r->ec6);
        Init_NAD_EC9_Block_Germany(&r->ec9);
    } else {
        r->flag = NAD_FLAG_STANDARD;
        r->base_type = 0;
        Copy_Trimmed("EC-Standardparameter", r->name, NAD_NAME_SIZE, 0);
        Init_NAD_EC2_Block(&r->ec2);
        Init_NAD_EC3_Block(&r->ec3);
        Init_NAD_EC6_Block(&r->ec6);
        Init_NAD_EC9_Block(&r->ec9);
    }
}

int Write_Shipped_NAD_Sets(const char* data_folder) {
    if (!data_folder) return 0;
    const std::filesystem::path folder = std::filesystem::path(data_folder) / "NAD";
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    // Errors from create_directories are not examined on their own. What counts is whether the
    // folder exists now, which also covers a folder left from an earlier run.
    if (!std::filesystem::is_directory(folder, ec)) {
        std::fprintf(stderr, "cannot create %s\n", folder.c_str());
        return 0;
    }
    // The chain stops at the first failure, so later files are not attempted, while files already
    // written stay in the folder.
    return Write_Set_File(folder / "Standard.NAD", 0) && Write_Set_File(folder / "Deutschland.NAD", 1) &&
                   Write_Text_File(folder / "WUSL-Tabs.def", Shipped_WUSL_Definitions()) &&
                   Write_Text_File(folder / "WUSL-Tabs.val", Shipped_WUSL_Values())
               ? 1
               : 0;
}

int Write_Design_Program_Profile(FILE* file) {
    // Slot 0 load factors; slot 3 steel: 6.1(1) gamma_M0, gamma_M1, gamma_M2 with the note on
    // bolts, welds and plates in bearing, and EN 1993-1-8 2.2(2); slot 9 aluminium: all three.
    const char* const rules[NAD_RULE_SLOTS] = {"1", "0", "0", "1111000000", "0", "0", "0", "0", "0", "111"};
    // The position in `rules` is the slot number, so inserting or dropping an entry would shift
    // the words of every slot behind it.
    return Write_Application_Profile(file, "Knotenblech", "Anschluss", rules);
}

int Write_Design_Program_Files(const char* program_folder, const char* version) {
    if (!program_folder || !version) return 0;
    const std::filesystem::path folder(program_folder);
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    FILE* profile = KTW_Open_Replacement((folder / "APP0731.DEF").c_str(), "w");
    if (!profile) return 0;
    const int p = Write_Design_Program_Profile(profile);
    // The commit stands on the left of the || so that it runs even if writing the profile reported
    // an error.
    if (KTW_Commit_Replacement(profile) != 0 || p != 0) return 0;
    FILE* vfile = KTW_Open_Replacement((folder / "VERSION").c_str(), "w");
    if (!vfile) return 0;
    const int v = std::fprintf(vfile, "%s\n", version);
    // The line feed makes `v` at least 1 for an empty version text, so only an output error fails
    // the second test. The commit again comes first so that it is never skipped.
    return (KTW_Commit_Replacement(vfile) == 0 && v > 0) ? 1 : 0;
}

int Make_NAD_Installation_Data(int argc, const char* const argv[]) {
    // A program folder without a version (argc 3) is refused, because both are needed for the
    // VERSION file.
    if (argc != 2 && argc != 4) {
        std::fprintf(stderr, "usage: %s <data folder> [<program folder> <version>]\n",
                     argc > 0 ? argv[0] : "make_nad_data");
        return 2;
    }
    // The data sets come first; if they fail, the program folder is not touched.
    if (!Write_Shipped_NAD_Sets(argv[1])) return 1;
    if (argc == 4 && !Write_Design_Program_Files(argv[2], argv[3])) {
        std::fprintf(stderr, "cannot write the program files in %s\n", argv[2]);
        return 1;
    }
    return 0;
}
