#include "app/LogFile.hpp"

#include <iostream>

#include "platform/facilities/Log.hpp"

namespace app {
namespace {

// Writes every character to two buffers: the terminal's and the file's. It catches lines that
// libraries or stray code write to std::cerr instead of through platform::LogLine.
class TeeBuffer : public std::streambuf {
public:
    TeeBuffer(std::streambuf* first, std::streambuf* second) : first_(first), second_(second) {}

protected:
    int overflow(int c) override {
        if (c == traits_type::eof()) return traits_type::not_eof(c);
        // The terminal matters more than the file: a full disk must not silence it.
        second_->sputc(char(c));
        return first_->sputc(char(c));
    }
    std::streamsize xsputn(const char* s, std::streamsize n) override {
        second_->sputn(s, n);
        return first_->sputn(s, n);
    }
    int sync() override {
        second_->pubsync();
        return first_->pubsync();
    }

private:
    std::streambuf* first_;
    std::streambuf* second_;
};

}  // namespace

LogFile::LogFile(const std::string& dataDir) {
    if (dataDir.empty()) return;
    std::string path = dataDir + (dataDir.back() == '/' ? "" : "/") + "ball-isle.log";
    file_.open(path, std::ios::out | std::ios::trunc);
    if (!file_) return;
    path_ = path;
    original_ = std::cerr.rdbuf();
    tee_ = std::make_unique<TeeBuffer>(original_, file_.rdbuf());
    std::cerr.rdbuf(tee_.get());
    platform::SetLogSink([this](std::string_view line) { write(line); });
}

LogFile::~LogFile() {
    if (!original_) return;
    platform::SetLogSink(nullptr);
    std::cerr.flush();
    std::cerr.rdbuf(original_);
}

void LogFile::write(std::string_view line) {
    platform::WriteLogLineToTerminal(line);
    // Flushed per line, so a crash keeps every line before it; a full disk only loses the file's copy.
    file_.write(line.data(), std::streamsize(line.size()));
    file_.put('\n');
    file_.flush();
}

}  // namespace app
