// Included first in every web build source: the few Linux calls the desktop code makes that
// emscripten's C library lacks, in the forms the browser's file system can honour.
#pragma once
#include <errno.h>
#include <fcntl.h>
#include <malloc.h>
#include <stdio.h>
#include <sys/stat.h>

// glibc's allocator pad has no counterpart; a number dlmalloc's mallopt does not know is refused.
#ifndef M_TOP_PAD
#define M_TOP_PAD 1000
#endif

#ifndef RENAME_NOREPLACE
#define RENAME_NOREPLACE 1
// The page's file system runs on one thread, so a look before the rename is as good as atomic.
static inline int renameat2(int olddirfd, const char* oldpath, int newdirfd, const char* newpath, unsigned flags) {
    struct stat st;
    if ((flags & RENAME_NOREPLACE) && fstatat(newdirfd, newpath, &st, AT_SYMLINK_NOFOLLOW) == 0) {
        errno = EEXIST;
        return -1;
    }
    return renameat(olddirfd, oldpath, newdirfd, newpath);
}
#endif
