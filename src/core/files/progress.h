#pragma once
// How writing and reading a calculation file shows its progress: the
// progress window of the desktop program (a small stay-on-top window with a
// label and a bar, shown while the autosave is written), a progress line in
// the command line, nothing in the tests.
#include <string>

namespace revalor {

class ProgressSink {
public:
    virtual ~ProgressSink() = default;
    // The busy cursor on the wizard, on or off.
    virtual void setBusy(bool busy) = 0;
    virtual void setCaption(const std::string& caption) = 0;  // "Gravando..."
    virtual void show() = 0;
    virtual void close() = 0;
    virtual void setLabel(const std::string& label) = 0;      // "Anexo: Torvane Revalor"
    // The bar runs from 0 to `maximum` and starts again at 0.
    virtual void setRange(int maximum) = 0;
    // The bar advances by one; pending window events run.
    virtual void step() = 0;
    // Pending window events run.
    virtual void processEvents() = 0;
};

class NullProgress final : public ProgressSink {
public:
    void setBusy(bool) override {}
    void setCaption(const std::string&) override {}
    void show() override {}
    void close() override {}
    void setLabel(const std::string&) override {}
    void setRange(int) override {}
    void step() override {}
    void processEvents() override {}
};

}  // namespace revalor
