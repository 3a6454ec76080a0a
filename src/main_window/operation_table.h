#pragma once
// The rows of the operation list, in order: a row's position is its entry's position here.
#include <array>

struct Operation {
    const char* text;
    void (*action)();
};

extern const std::array<Operation, 19> kOperations;
