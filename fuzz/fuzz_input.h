// Helpers of the fuzz targets: the readers take FILE* or a path, so the fuzz input is offered
// as an anonymous memory file or written to a scratch file of the process.
#pragma once

#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace fuzz_input {

// The bytes as a read-only stream positioned at the start; null when no memory file can be made.
// The caller closes it.
inline std::FILE* Open_Memory(const uint8_t* data, size_t size) {
    const int fd = memfd_create("fuzz", MFD_CLOEXEC);
    if (fd < 0) return nullptr;
    size_t done = 0;
    while (done < size) {
        const ssize_t n = ::write(fd, data + done, size - done);
        if (n <= 0) {
            ::close(fd);
            return nullptr;
        }
        done += static_cast<size_t>(n);
    }
    ::lseek(fd, 0, SEEK_SET);
    std::FILE* f = ::fdopen(fd, "rb");
    if (!f) ::close(fd);
    return f;
}

// A scratch folder of this process (created once), in memory under /dev/shm where there is one
// (a reader that takes a path then reads at memory speed, not at the speed of a busy disk), else
// under TMPDIR or /tmp.
inline const std::filesystem::path& Scratch_Folder() {
    static const std::filesystem::path dir = [] {
        std::error_code ec;
        const std::filesystem::path shm = "/dev/shm";
        const std::filesystem::path root = std::filesystem::is_directory(shm, ec) && ::access(shm.c_str(), W_OK) == 0
                                               ? shm
                                               : std::filesystem::temp_directory_path();
        std::filesystem::path d = root / ("kb_fuzz_" + std::to_string(::getpid()));
        std::filesystem::create_directories(d);
        return d;
    }();
    return dir;
}

// Writes the bytes to the file (replacing it); false when it cannot be written.
inline bool Write_File(const std::filesystem::path& path, const uint8_t* data, size_t size) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    const bool ok = std::fwrite(data, 1, size, f) == size;
    return std::fclose(f) == 0 && ok;
}

}  // namespace fuzz_input
