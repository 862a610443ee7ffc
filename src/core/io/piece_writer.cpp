/*
 * The producer calls put for every piece and finish at the end; put and run pass later pieces
 * through buffer_, guarded by mutex_. full_ says whose turn it is: put fills the buffer only once
 * it is false, and run clears it after writing. A failed write clears ok_, which finish returns.
 */
#include "core/io/piece_writer.h"

namespace revalor {

bool PieceWriter::write(std::string_view piece) {
    if (!platform::writeAll(fd_, piece)) return false;
    if (startWriteback_ && !piece.empty()) {
        platform::startWriteback(fd_, written_, static_cast<std::int64_t>(piece.size()));
        written_ += static_cast<std::int64_t>(piece.size());
    }
    return true;
}

void PieceWriter::put(std::string_view piece) {
    if (!firstDone_) {
        firstDone_ = true;
        ok_ = write(piece);
        return;
    }
    if (!thread_.joinable()) {
        if (!ok_) return;  // the first piece failed: nothing more is written
        thread_ = std::thread(&PieceWriter::run, this);
    }
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return !full_; });
    if (!ok_) return;
    buffer_.assign(piece);
    full_ = true;
    changed_.notify_all();
}

void PieceWriter::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return full_ || stopping_; });
        if (!full_) return;  // stopping, nothing left
        // The slow write runs unlocked; put leaves buffer_ alone while full_ is true.
        lock.unlock();
        const bool written = write(buffer_);
        lock.lock();
        ok_ = ok_ && written;
        full_ = false;
        changed_.notify_all();
    }
}

void PieceWriter::stop() {
    if (!thread_.joinable()) return;
    {
        // Set under the lock, or run could test stopping_, miss the notification and sleep on.
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    thread_.join();
}

bool PieceWriter::finish() {
    stop();
    return ok_;
}

}  // namespace revalor
