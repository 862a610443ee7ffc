#pragma once
// The files a command writes: all or none. Every target is checked before
// anything is computed or written; each is readied beside its place and put
// in place only when every one is ready, so a failure leaves every file as
// it was; "-" goes to the standard output as it is made.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/export/sheet.h"
#include "core/io/files.h"

namespace revalor::cli {

// The bytes `produce` hands over, piece by piece, to the standard output.
void writeStandardOutput(const std::function<void(const ByteSink&)>& produce);

// The format --demonstrativo's target asks for: ".ods", ".csv" or ".tsv",
// TAB-separated text for the standard output. Any other name is refused
// (UserError) before anything is computed or written.
StatementFormat statementFormatFor(const std::string& target);

// Every target but "-" must take a regular file (checkRegularFileTarget):
// a folder, a device or a FIFO, straight or through a link, is refused with
// its message, and a FIFO is never opened (it would block).
void checkOutputTargets(const std::vector<std::string>& targets);

class OutputFiles {
public:
    // A file target is checked again before it is readied: the computation
    // may have taken a while.
    void add(const std::string& target, const std::function<void(const ByteSink&)>& produce);
    // Puts every readied file in place.
    void commit();

private:
    std::vector<std::unique_ptr<PreparedFile>> ready_;
};

}  // namespace revalor::cli
