#include "sheetkit/replacefile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

int KTW_Write_File_Replacing(const char* path, int (*write)(std::FILE* stream, void* context),
                             void* context)
{
    if (path == nullptr || path[0] == '\0' || write == nullptr) return 1;
    // A symbolic link is followed, so that the link stays and its target gets the new text.
    std::error_code ec;
    std::filesystem::path target = std::filesystem::weakly_canonical(path, ec);
    if (ec || target.empty()) target = path;
    const std::filesystem::path folder = target.parent_path();
    std::string temp_name =
        ((folder.empty() ? std::filesystem::path(".") : folder) /
         ("." + target.filename().string() + ".XXXXXX"))
            .string();
    const int fd = ::mkstemp(temp_name.data());
    if (fd < 0) return 1;
    struct stat info {};
    if (::stat(target.c_str(), &info) == 0) {
        ::fchmod(fd, info.st_mode & 07777);
    } else {
        // A new file gets the usual permissions (mkstemp makes it private).
        const mode_t mask = ::umask(0);
        ::umask(mask);
        ::fchmod(fd, 0666 & ~mask);
    }
    std::FILE* stream = ::fdopen(fd, "w");
    if (stream == nullptr) {
        ::close(fd);
        ::unlink(temp_name.c_str());
        return 1;
    }
    bool ok = write(stream, context) == 0;
    if (std::ferror(stream)) ok = false;
    if (std::fflush(stream) != 0 || ::fsync(::fileno(stream)) != 0) ok = false;
    if (std::fclose(stream) != 0) ok = false;
    if (!ok || std::rename(temp_name.c_str(), target.c_str()) != 0) {
        ::unlink(temp_name.c_str());
        return 1;
    }
    return 0;
}
