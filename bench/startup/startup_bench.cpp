// Start-up of the program against a bare Qt window, each a process of its own.
//
//   bench_startup orvan    starts the program's main window as the program does (link and
//                          all), and ends it in order once it has painted
//   bench_startup bare     a plain frameless Qt window of the same size, painted once
//   bench_startup orvan|bare [--exit-at-paint] [--shot FILE]
//                          the same; --exit-at-paint ends the process at once after its line,
//                          so that a profiler (valgrind --tool=callgrind) counts only the
//                          start-up; --shot saves the first painted main window as a PNG
//   bench_startup compare [runs]
//                          starts both, a pair per run in a random order, and reports, for
//                          each, the time from starting the process to the first painted
//                          window and the resident memory at that moment (medians, with
//                          the pairwise ratio of the times and its middle half)
//
// The two modes print one line when their window has painted:
//   painted <microseconds since the process started> <VmRSS kB> <VmHWM kB>
// The process's own count starts from its start time in whole clock ticks (10 ms), so it
// reads up to a tick long; compare times each run itself, from starting the process to
// reading that line.
// Without a display, run it with QT_QPA_PLATFORM=offscreen (compare sets it for its runs).
#include "app/ui/orvan_app.h"
#include "app/ui/orvan_dlg.h"
#include "platform/message_box_host.h"
#include "platform/messages.h"
#include "platform/program_heap.h"
#include "platform/ui/dialog.h"

#include <QApplication>
#include <QPainter>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>
#include <vector>

namespace {

// Microseconds since this process started (its start time in clock ticks since boot).
long long SinceProcessStart()
{
    std::ifstream stat("/proc/self/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    // Field 22 (starttime) counts from the field after the command's closing parenthesis.
    std::size_t at = text.rfind(')');
    long long start = 0;
    for (int field = 3; at != std::string::npos && field <= 22; ++field) {
        at = text.find(' ', at + 1);
        if (field == 22 && at != std::string::npos)
            start = std::atoll(text.c_str() + at + 1);
    }
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    const long long ticks = sysconf(_SC_CLK_TCK);
    return (now.tv_sec * 1000000LL + now.tv_nsec / 1000) - start * 1000000LL / ticks;
}

long StatusKb(const char* key)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(key, 0) == 0)
            return std::atol(line.c_str() + std::strlen(key));
    return -1;
}

bool g_exitAtPaint = false;
const char* g_shotPath = nullptr;

void ReportPainted(long long micros)
{
    std::printf("painted %lld %ld %ld\n", micros, StatusKb("VmRSS:"), StatusKb("VmHWM:"));
    std::fflush(stdout);
}

// Ends the process at once when asked to (no shut-down for the profiler to count).
void ExitIfAsked()
{
    if (g_exitAtPaint)
        _exit(0);
}

// Reports once, when the watched window has painted, then runs `done`.
class FirstPaint : public QObject {
public:
    FirstPaint(QWidget* window, std::function<void()> done) : m_done(std::move(done))
    {
        window->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint && !m_seen) {
            m_seen = true;
            // After the paint event (and the children painted with it) has been handled.
            QTimer::singleShot(0, [this] {
                ReportPainted(SinceProcessStart());
                m_done();
            });
        }
        return false;
    }

private:
    std::function<void()> m_done;
    bool m_seen = false;
};

class BareWindow : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), QColor(0x1B, 0x1E, 0x23)); }
};

// The exit question answered yes, so the program ends through its own close path.
class YesBoxes : public MessageBoxHost {
public:
    int Show(const MessageBoxRequest& r) override { return (r.type & MB_TYPEMASK) == MB_YESNO ? IDYES : IDOK; }
};

int RunBare(int argc, char** argv)
{
    QApplication app(argc, argv);
    BareWindow w;
    w.setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    w.setGeometry(0, 0, 1279, 728);
    FirstPaint watch(&w, [] {
        ExitIfAsked();
        QApplication::quit();
    });
    w.show();
    return app.exec();
}

int RunOrvan(int argc, char** argv)
{
    // As the program's main() does (ORVAN_BENCH_DEFAULT_HEAP=1 leaves the allocator as it
    // comes, to see what the heap set-up is worth).
    if (!std::getenv("ORVAN_BENCH_DEFAULT_HEAP"))
        PrepareProgramHeap();
    QApplication app(argc, argv);
    static YesBoxes boxes;
    SetMessageBoxHost(&boxes);
    std::unique_ptr<FirstPaint> watch;
    CDialog::SetModalHookForTesting([&](CDialog& d) {
        if (auto* main = dynamic_cast<COrvanDlg*>(&d)) {
            const HWND h = main->GetSafeHwnd();
            watch = std::make_unique<FirstPaint>(main, [h, main] {
                if (g_shotPath)
                    main->grab().save(QString::fromLocal8Bit(g_shotPath));
                ExitIfAsked();
                PostMessage(h, WM_CLOSE, 0, 0);
            });
            main->update();
        }
    });
    return theApp.InitInstance();
}

struct Sample {
    double ms;
    long rssKb;
};

// Starts this program in a mode and reads its "painted" line.
bool RunChild(const char* self, const char* mode, const std::string& runtime, Sample* out)
{
    int pipefd[2];
    if (pipe(pipefd) != 0)
        return false;
    const auto started = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(pipefd[1], STDOUT_FILENO);
        close(pipefd[0]);
        close(pipefd[1]);
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
        execl(self, self, mode, static_cast<char*>(nullptr));
        _exit(127);
    }
    close(pipefd[1]);
    std::string text;
    char buf[256];
    ssize_t n;
    double paintedMs = -1;
    while ((n = read(pipefd[0], buf, sizeof(buf))) > 0) {
        text.append(buf, static_cast<std::size_t>(n));
        if (paintedMs < 0 && text.find('\n', text.find("painted ")) != std::string::npos &&
            text.find("painted ") != std::string::npos)
            paintedMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    }
    close(pipefd[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    long long micros = 0;
    long rss = 0, hwm = 0;
    const std::size_t at = text.find("painted ");
    if (at == std::string::npos || paintedMs < 0 ||
        std::sscanf(text.c_str() + at, "painted %lld %ld %ld", &micros, &rss, &hwm) != 3)
        return false;
    // The time as the starter sees it: from starting the process to reading its line.
    *out = Sample{paintedMs, rss};
    return true;
}

// The q-quantile (0..1) of the values, between neighbours where it falls between two.
double Quantile(std::vector<double> v, double q)
{
    std::sort(v.begin(), v.end());
    const double at = q * static_cast<double>(v.size() - 1);
    const std::size_t lo = static_cast<std::size_t>(at);
    const std::size_t hi = std::min(lo + 1, v.size() - 1);
    return v[lo] + (v[hi] - v[lo]) * (at - static_cast<double>(lo));
}

double Median(std::vector<double> v) { return Quantile(std::move(v), 0.5); }

int Compare(const char* self, int runs)
{
    // The program's lock file lives in the session's runtime folder, a tmpfs on a desktop;
    // a folder on disk would add the lock file's sync to every start.
    std::error_code ec;
    const std::filesystem::path memory = std::filesystem::is_directory("/dev/shm", ec)
                                             ? std::filesystem::path("/dev/shm")
                                             : std::filesystem::temp_directory_path();
    const auto runtime = memory / ("orvan-startup-" + std::to_string(getpid()));
    std::filesystem::create_directories(runtime);
    std::filesystem::permissions(runtime, std::filesystem::perms::owner_all, std::filesystem::perm_options::replace);
    std::vector<double> bareMs, orvanMs, ratio, bareMb, orvanMb;
    Sample warm;
    RunChild(self, "bare", runtime.string(), &warm);
    RunChild(self, "orvan", runtime.string(), &warm);
    // Which of a pair starts first is drawn for each pair: a start can leave the machine
    // warmer or colder for the one that follows it.
    std::mt19937 coin(std::random_device{}());
    for (int i = 0; i < runs; ++i) {
        Sample a, b;
        const bool bareFirst = (coin() & 1) != 0;
        const bool ran =
            bareFirst ? RunChild(self, "bare", runtime.string(), &a) && RunChild(self, "orvan", runtime.string(), &b)
                      : RunChild(self, "orvan", runtime.string(), &b) && RunChild(self, "bare", runtime.string(), &a);
        if (!ran) {
            std::fprintf(stderr, "a run did not report its first paint\n");
            return 1;
        }
        bareMs.push_back(a.ms);
        orvanMs.push_back(b.ms);
        ratio.push_back(b.ms / a.ms);
        bareMb.push_back(a.rssKb / 1024.0);
        orvanMb.push_back(b.rssKb / 1024.0);
    }
    std::filesystem::remove_all(runtime);
    std::printf("runs: %d of each, offscreen\n", runs);
    std::printf(
        "time to first paint   bare %.1f ms   orvan %.1f ms   ratio %.2f (median of pairs; middle half %.2f to %.2f)\n",
        Median(bareMs), Median(orvanMs), Median(ratio), Quantile(ratio, 0.25), Quantile(ratio, 0.75));
    std::printf("resident at that time bare %.1f MB   orvan %.1f MB   difference %+.1f MB\n", Median(bareMb),
                Median(orvanMb), Median(orvanMb) - Median(bareMb));
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    const std::string mode = argc > 1 ? argv[1] : "compare";
    for (int i = 2; i < argc; ++i) {
        if (std::strcmp(argv[i], "--exit-at-paint") == 0)
            g_exitAtPaint = true;
        else if (std::strcmp(argv[i], "--shot") == 0 && i + 1 < argc)
            g_shotPath = argv[++i];
    }
    if (mode == "bare")
        return RunBare(argc, argv);
    if (mode == "orvan")
        return RunOrvan(argc, argv);
    if (mode == "compare")
        return Compare("/proc/self/exe", argc > 2 ? std::max(1, std::atoi(argv[2])) : 11);
    std::fprintf(stderr, "usage: bench_startup [orvan | bare [--exit-at-paint] [--shot FILE] | compare [runs]]\n");
    return 2;
}
