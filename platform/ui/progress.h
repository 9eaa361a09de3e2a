#pragma once
// The progress window of a run over many rows (a whole class printed one
// student after another): not modal, a caption set by its user, an edit with
// the row being worked on, one with the number of rows, and a bar. It has no
// logic of its own; walkWithProgress() is the run that always closes it and
// puts the cursor back where it stood, also when a row fails.

#include <QElapsedTimer>
#include <QString>
#include <QWidget>
#include <functional>

class QLineEdit;

namespace vel::data {
class DataSet;
}

namespace vel::ui {

class ProgressBar;

class ProgressWindow : public QWidget {
    Q_OBJECT
public:
    ProgressWindow(const QString& caption, const QString& itemLabel, const QString& totalLabel,
                   QWidget* parent = nullptr);

    // The total as text and as the bar's maximum; the bar back at 0.
    void setTotal(int n);
    // The row worked on: its text shown, the bar one step on, and the window
    // brought up to date (pending events processed) at the first row and then
    // at most every 50 ms: repainting it at every row cost more than most
    // rows' own work.
    void advance(const QString& itemText);

    QString itemText() const;
    QString totalText() const;
    int position() const;
    int maximum() const;

    QLineEdit* elev = nullptr;
    QLineEdit* total = nullptr;
    ProgressBar* ProgressBar1 = nullptr;

    // The progress windows open now, newest last (tests look at them).
    static QList<ProgressWindow*> open();

private:
    QElapsedTimer sinceUpdate_;
};

struct WalkLabels {
    QString caption;
    QString itemLabel;
    QString totalLabel;
    QString itemField;  // the field of each row shown in the window
};

// Runs perRow on every row of the cursor from its first to its last, under a
// progress window whose total is the cursor's row count. The window is closed
// and the cursor goes back to the row it stood on at the end, also when
// perRow throws (the error then goes on to the caller).
void walkWithProgress(data::DataSet& ds, const WalkLabels& labels, const std::function<void()>& perRow);

}  // namespace vel::ui
