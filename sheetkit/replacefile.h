// Replacing a file in one step: the new contents go into a temporary file beside the old one
// (same folder, so the same file system), which is renamed over the old file only when every
// byte was written, flushed and closed. A failed write leaves the old file as it was and no
// temporary file behind.
#pragma once

#include <cstdio>

// Calls write(stream, context) on a fresh temporary file beside path and renames it over path
// when write returned 0 and the stream had no error. Result 0 on success, 1 when the temporary
// file cannot be made, write fails, the stream fails or the rename fails. A missing write
// callback gives 1. The new file keeps the permission bits of the file it replaces.
[[nodiscard]] int KTW_Write_File_Replacing(const char* path, int (*write)(std::FILE* stream, void* context),
                                           void* context);
