#pragma once

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <string>

// A broken promise: say which and stop, so that libFuzzer keeps the input.
#define FUZZ_CHECK(condition)                                                                      \
    do {                                                                                           \
        if (!(condition)) {                                                                        \
            std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #condition);     \
            std::abort();                                                                          \
        }                                                                                          \
    } while (false)

// An error's message as a C string ends at the first NUL byte of the typed text.
inline bool SameMessage(const std::exception& e, const std::string& expected) {
    return std::strcmp(e.what(), expected.c_str()) == 0;
}
