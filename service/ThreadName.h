#pragma once

#include <pthread.h>

// Names the calling thread (at most 15 characters), so that top, perf and a debugger tell the
// service's writer, flushers, readers and I/O threads apart.
inline void nameThisThread(const char* name) { pthread_setname_np(pthread_self(), name); }
