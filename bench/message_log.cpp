// Appending to the log: the cost of a line with 1,000 lines already in the log against 100,000.
// Each round appends a batch of lines and lets the window repaint, as the running program
// does; the batch is removed again outside the clock, so the log keeps its size.
#include <QCoreApplication>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>
#include <chrono>

#include "common/figures.h"
#include "common/program.h"
#include "main_window/frm_kvel.h"
#include "printer_link/kvel_systems.h"

namespace {
constexpr int kBatch = 100;
const QString kLine = QStringLiteral("Ready for download: 255 bytes queued, check sum 4711");

using Clock = std::chrono::steady_clock;

void fill_log(int lines) {
    frmKvel::instance()->TxtMsg->clear();
    for (int i = 0; i < lines; ++i) Kvel_Systems::display_msg(kLine + QString::number(i));
    QCoreApplication::processEvents();
}

// Removes the last `count` lines: back from the end to the break before them. The log then
// takes its count of lines afresh, here rather than on the clock.
void remove_last_lines(int count) {
    QTextDocument* doc = frmKvel::instance()->TxtMsg->document();
    const int end = doc->characterCount() - 1;
    int from = end - 1;  // the last line's own break
    for (int breaks = 0; from > 0; --from) {
        const QChar c = doc->characterAt(from - 1);
        if ((c == QChar::ParagraphSeparator || c == QChar::LineSeparator) && ++breaks == count)
            break;
    }
    QTextCursor cursor(doc);
    cursor.setPosition(from);
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    Kvel_Systems::log_line_count();
}

void BM_DisplayMsg(benchmark::State& state) {
    const int lines = static_cast<int>(state.range(0));
    fill_log(lines);
    double seconds = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        for (int i = 0; i < kBatch; ++i) Kvel_Systems::display_msg(kLine);
        if (state.range(1)) QCoreApplication::processEvents();
        const double s = std::chrono::duration<double>(Clock::now() - start).count();
        state.SetIterationTime(s);
        seconds += s;
        remove_last_lines(kBatch);
    }
    if (Kvel_Systems::log_line_count() != lines) state.SkipWithError("the log changed its size");
    state.counters["us_per_line"] = seconds * 1e6 / (double(state.iterations()) * kBatch);
    frmKvel::instance()->TxtMsg->clear();
}
BENCHMARK(BM_DisplayMsg)->ArgsProduct({{1'000, 100'000}, {0, 1}})->UseManualTime()->Unit(benchmark::kMicrosecond);
}  // namespace

int main(int argc, char** argv) {
    bench::initialise(&argc, argv);
    bench::Program program(argc, argv);
    return bench::run_and_report(
        {bench::time_ratio("display_msg per line, with repaints: 100,000 / 1,000 lines",
                           "BM_DisplayMsg/100000/1", "BM_DisplayMsg/1000/1", 1.5),
         bench::time_ratio("display_msg per line, appends only: 100,000 / 1,000 lines",
                           "BM_DisplayMsg/100000/0", "BM_DisplayMsg/1000/0", 1.5),
         bench::counter("display_msg per line, with repaints, 100,000 lines",
                        "BM_DisplayMsg/100000/1", "us_per_line", "us"),
         bench::counter("display_msg per line, appends only, 100,000 lines",
                        "BM_DisplayMsg/100000/0", "us_per_line", "us")});
}
