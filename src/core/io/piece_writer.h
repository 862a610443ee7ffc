#pragma once
// Writes the pieces of one file in order, on a thread of its own from the
// second piece on, so that the producer builds the next piece while the
// system takes the last one.
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

#include "core/io/platform.h"

namespace revalor {

class PieceWriter {
public:
    // With startWriteback, the disk starts writing every piece as soon as it
    // is written, so that a final sync has little left to wait for.
    PieceWriter(platform::FileDescriptor fd, bool startWriteback) : fd_(fd), startWriteback_(startWriteback) {}
    ~PieceWriter() { stop(); }
    PieceWriter(const PieceWriter&) = delete;
    PieceWriter& operator=(const PieceWriter&) = delete;

    // The first piece is written at once (a file of one piece starts no
    // thread); a later one is copied for the writing thread, after waiting
    // for the piece before it. Once a write has failed, pieces are dropped.
    void put(std::string_view piece);
    // Waits for the last piece; true when every piece was written.
    bool finish();

private:
    bool write(std::string_view piece);
    void run();
    void stop();

    const platform::FileDescriptor fd_;
    const bool startWriteback_;
    std::int64_t written_ = 0;  // touched only by the thread that writes
    bool firstDone_ = false;

    std::mutex mutex_;
    std::condition_variable changed_;
    std::string buffer_;    // the piece handed to the thread
    bool full_ = false;     // buffer_ waits to be written
    bool stopping_ = false;
    bool ok_ = true;
    std::thread thread_;
};

}  // namespace revalor
