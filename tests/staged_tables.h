// Test support: the shipped profile tables that this build stages under <build>/stage/data.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "vemoextr/profil.h"
#include "vemoextr/profildata.h"

// Points the environment word DATA at the staged tables for the life of the object, with empty
// profile caches; afterwards DATA is as it was (set or not) and the caches are emptied again.
// staged() is false when `file` has not been staged (then nothing is changed): the test skips.
class Staged_Tables {
public:
    explicit Staged_Tables(const char* file = "PROFIL")
        : folder_(std::filesystem::path(KB_BINARY_DIR) / "stage" / "data") {
        staged_ = std::filesystem::exists(folder_ / file);
        if (!staged_) return;
        if (const char* old = std::getenv("DATA")) old_data_ = old;
        ::setenv("DATA", (folder_.string() + "/").c_str(), 1);
        Clear_Caches();
    }
    ~Staged_Tables() {
        if (!staged_) return;
        if (old_data_) ::setenv("DATA", old_data_->c_str(), 1);
        else ::unsetenv("DATA");
        Clear_Caches();
    }
    Staged_Tables(const Staged_Tables&) = delete;
    Staged_Tables& operator=(const Staged_Tables&) = delete;

    bool staged() const { return staged_; }
    const std::filesystem::path& folder() const { return folder_; }

private:
    static void Clear_Caches() {
        Clear_Profil_Cache();
        Clear_Rolled_Profile_Cache();
    }
    std::filesystem::path folder_;
    bool staged_ = false;
    std::optional<std::string> old_data_;
};
