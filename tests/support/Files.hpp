#pragma once
// Reading back what a program under test wrote.
#include <string>

// The whole content of `file`, byte for byte; empty when it cannot be read.
std::string ReadFileText(const std::string& file);
