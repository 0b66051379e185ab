#include "sheetkit/replacefile.h"

#include "platform/system/ktwfile.h"

// The one replacement of the platform does the work: scratch file beside the target, flushed,
// synced and renamed over it only when whole; links followed and permissions kept there.
int KTW_Write_File_Replacing(const char* path, int (*write)(std::FILE* stream, void* context), void* context) {
    if (path == nullptr || path[0] == '\0' || write == nullptr) return 1;
    std::FILE* stream = KTW_Open_Replacement(path, "w");
    if (stream == nullptr) return 1;
    if (write(stream, context) != 0 || std::ferror(stream)) {
        KTW_Discard_Replacement(stream);
        return 1;
    }
    return KTW_Commit_Replacement(stream) == 0 ? 0 : 1;
}
