/*
 * Copies the stream buffer whole, in binary mode, so nothing is translated.
 */
#include "tests/support/Files.hpp"

#include <fstream>
#include <sstream>

std::string ReadFileText(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}
