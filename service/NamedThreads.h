#pragma once

#include "ThreadName.h"

#include <cstddef>
#include <thread>
#include <utility>
#include <vector>

// Starts `count` threads named `name`, thread i running `body(i)`, into `threads`. When the system
// gives no further thread, `stopStarted` ends those already running before the error goes on:
// a running std::thread destroyed ends the process, so a start short of threads would abort.
template <class Body, class Stop>
void startNamedThreads(std::vector<std::thread>& threads, const char* name, size_t count, Body body, Stop stopStarted)
{
    try {
        for (size_t i = 0; i < count; ++i)
            threads.emplace_back([name, body, i] {
                nameThisThread(name);
                body(i);
            });
    } catch (...) {
        stopStarted();
        throw;
    }
}
