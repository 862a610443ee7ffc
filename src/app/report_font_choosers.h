#pragma once
// The report font choosers of the main toolbar, `Cnomefont` and `Cfont`,
// whose values the report generator reads and "font.ini" keeps.
#include <QWidget>

class QComboBox;

namespace revalor {
struct SharedState;
}

namespace revalor::app {

// `Cnomefont` (font name) and `Cfont` (size in points). Their texts are kept
// in SharedState for the report generator; clicking or leaving either
// rewrites "font.ini".
class ReportFontChoosers : public QWidget {
    Q_OBJECT
public:
    ReportFontChoosers(SharedState& shared, QWidget* parent = nullptr);

    // Shows the font name and size held in SharedState (after the start-up
    // load has read "font.ini").
    void refresh();
    // Rewrites "font.ini" in the data folder from the two choosers.
    void writeSettings();

    QComboBox* nameChooser() const { return name_; }
    QComboBox* sizeChooser() const { return size_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    SharedState& shared_;
    QComboBox* name_;
    QComboBox* size_;
};

}  // namespace revalor::app
