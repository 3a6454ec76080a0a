// Building a large firmware job: time, and how far the process's peak memory grows while the
// job is written to the spool (it should stay near one body piece, not the file's size).
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <QFile>
#include <QTemporaryDir>

#include "app/app.h"
#include "main_window/frm_kvel.h"
#include "platform/file_dialog.h"
#include "platform/ticks.h"
#include "printer_link/kvel_systems.h"

namespace {
long peak_rss_kb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

void BM_FirmwareJobOnSpool(benchmark::State& state) {
    const qint64 size = state.range(0) << 20;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("firmware.bin"));
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly)) state.SkipWithError("cannot write the test file");
        const QByteArray block(1 << 20, '\x5a');
        for (qint64 written = 0; written < size; written += block.size()) f.write(block);
    }
    Kvel_Systems::Current_Port = QStringLiteral("PAR");  // the job stays in the spool
    platform::setTickSpeed(1e6);
    const long before = peak_rss_kb();
    for (auto _ : state) {
        platform::FileDialog::queueAnswer(path);
        Kvel_Systems::Download_Code_Font(QStringLiteral("uc"));
        QFile::remove(Kvel_Systems::spool_file_path());
    }
    state.counters["peak_growth_kb"] = double(peak_rss_kb() - before);
    state.SetBytesProcessed(int64_t(state.iterations()) * size);
}
BENCHMARK(BM_FirmwareJobOnSpool)->Arg(64)->Unit(benchmark::kMillisecond)->Iterations(1);
}  // namespace

int main(int argc, char** argv) {
    QTemporaryDir home;
    qputenv("HOME", home.path().toLocal8Bit());
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    Kvel_Systems::initialise();
    App app(argc, argv);
    app.Event_Open();
    frmKvel::instance();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
