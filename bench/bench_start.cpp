// The start to the login window, measured from outside the program: the
// launcher forks, execs the program and waits for its window, then ends it.
// Its floor is an empty window of the same toolkit, started the same way;
// beside it, for reference, the same program's window with a label, an edit
// and a button (the least a login window has: the toolkit's first text and,
// without a session bus, the accessibility's start of one, both before the
// window maps; like the program, it skips that start where it cannot succeed).
//  - On a display (DISPLAY set; scripts/bench.sh gives it a virtual one):
//    the time from the fork to the X server's MapNotify of the program's
//    window ("Parola" for the program, any window of the floor's process),
//    told apart by the _NET_WM_PID the toolkit sets on its windows.
//  - Offscreen (no window is ever mapped): the time from the fork to the line
//    each program prints when its window shows (VELMORA_START_PROBE).
// Program and floor runs alternate; medians. The first start makes the
// installation and picks the year, and is not counted.
//   velmora_bench_start [runs]

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>
#include "bench_median.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

// The environment of every run: this one's, with `set` replacing or adding
// variables and `drop` removed.
std::vector<std::string> environment(const std::vector<std::string>& set, const std::vector<std::string>& drop)
{
    std::vector<std::string> out;
    for (char** e = environ; *e; ++e) {
        const std::string v(*e);
        const std::string key = v.substr(0, v.find('='));
        const auto sameKey = [&](const std::string& s) { return s.substr(0, s.find('=')) == key; };
        if (std::any_of(set.begin(), set.end(), sameKey) || std::find(drop.begin(), drop.end(), key) != drop.end())
            continue;
        out.push_back(v);
    }
    out.insert(out.end(), set.begin(), set.end());
    return out;
}

struct Child {
    pid_t pid = -1;
    int out = -1;  // its standard output
};

// `arg`, when given, is the program's one argument.
Child launch(const char* program, const std::vector<std::string>& env, const char* arg = nullptr)
{
    int fds[2];
    if (pipe(fds) != 0) return {};
    std::vector<char*> envp;
    for (const std::string& s : env) envp.push_back(const_cast<char*>(s.c_str()));
    envp.push_back(nullptr);
    char* argv[] = {const_cast<char*>(program), const_cast<char*>(arg), nullptr};
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(fds[1], STDOUT_FILENO);
        close(fds[0]);
        close(fds[1]);
        execve(program, argv, envp.data());
        _exit(127);
    }
    close(fds[1]);
    return {pid, fds[0]};
}

void finish(Child& c)
{
    if (c.pid > 0) {
        kill(c.pid, SIGKILL);
        waitpid(c.pid, nullptr, 0);
    }
    if (c.out >= 0) close(c.out);
    c = {};
}

// Offscreen: until the child prints its line (it ends itself after it).
double untilProbeLine(const char* program, const std::vector<std::string>& env, const char* arg = nullptr)
{
    const auto t0 = Clock::now();
    Child c = launch(program, env, arg);
    std::string seen;
    double ms = -1;
    char buf[512];
    for (;;) {
        pollfd p{c.out, POLLIN, 0};
        if (poll(&p, 1, 30000) <= 0) break;
        const ssize_t n = read(c.out, buf, sizeof buf);
        if (n <= 0) break;
        seen.append(buf, size_t(n));
        if (seen.find(" after ") != std::string::npos) {
            ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
            break;
        }
    }
    finish(c);
    return ms;
}

// On the display: until the server maps a window of the child.
class Display {
public:
    bool open()
    {
        conn_ = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(conn_)) return false;
        root_ = xcb_setup_roots_iterator(xcb_get_setup(conn_)).data->root;
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(conn_, root_, XCB_CW_EVENT_MASK, &mask);
        pidAtom_ = atom("_NET_WM_PID");
        xcb_flush(conn_);
        return true;
    }
    ~Display()
    {
        if (conn_) xcb_disconnect(conn_);
    }

    // `title` empty: any window of the child.
    double untilMapped(const char* program, const std::vector<std::string>& env, const std::string& title,
                       const char* arg = nullptr)
    {
        drain();
        const auto t0 = Clock::now();
        Child c = launch(program, env, arg);
        double ms = -1;
        const int fd = xcb_get_file_descriptor(conn_);
        while (ms < 0) {
            xcb_generic_event_t* e = xcb_poll_for_event(conn_);
            if (!e) {
                pollfd p{fd, POLLIN, 0};
                if (poll(&p, 1, 30000) <= 0) break;
                continue;
            }
            std::unique_ptr<xcb_generic_event_t, decltype(&std::free)> hold(e, &std::free);
            if ((e->response_type & 0x7F) != XCB_MAP_NOTIFY) continue;
            const auto* m = reinterpret_cast<const xcb_map_notify_event_t*>(e);
            const auto at = Clock::now();
            if (pidOf(m->window) == uint32_t(c.pid) && (title.empty() || nameOf(m->window) == title))
                ms = std::chrono::duration<double, std::milli>(at - t0).count();
        }
        finish(c);
        return ms;
    }

private:
    xcb_atom_t atom(const char* name)
    {
        xcb_intern_atom_reply_t* r =
            xcb_intern_atom_reply(conn_, xcb_intern_atom(conn_, 0, uint16_t(std::strlen(name)), name), nullptr);
        const xcb_atom_t a = r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
        std::free(r);
        return a;
    }
    std::string property(xcb_window_t w, xcb_atom_t prop, xcb_atom_t type)
    {
        xcb_get_property_reply_t* r =
            xcb_get_property_reply(conn_, xcb_get_property(conn_, 0, w, prop, type, 0, 256), nullptr);
        std::string out;
        if (r) out.assign(static_cast<const char*>(xcb_get_property_value(r)), size_t(xcb_get_property_value_length(r)));
        std::free(r);
        return out;
    }
    uint32_t pidOf(xcb_window_t w)
    {
        const std::string v = property(w, pidAtom_, XCB_ATOM_CARDINAL);
        uint32_t pid = 0;
        if (v.size() >= 4) std::memcpy(&pid, v.data(), 4);
        return pid;
    }
    std::string nameOf(xcb_window_t w) { return property(w, XCB_ATOM_WM_NAME, XCB_ATOM_STRING); }
    void drain()
    {
        while (xcb_generic_event_t* e = xcb_poll_for_event(conn_)) std::free(e);
    }

    xcb_connection_t* conn_ = nullptr;
    xcb_window_t root_ = 0;
    xcb_atom_t pidAtom_ = xcb_atom_t(XCB_ATOM_NONE);
};

void report(const char* what, const std::vector<double>& a, const std::vector<double>& b)
{
    const double ma = median(a), mb = median(b);
    std::printf("%-62s %8.1f ms  floor %8.1f ms  ratio %5.2fx  (%zu runs)\n", what, ma, mb, mb > 0 ? ma / mb : 0.0,
                a.size());
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv)
{
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 21;
    char home[] = "/tmp/velmora-start.XXXXXX";
    if (!mkdtemp(home)) return 1;
    const std::string xdg = std::string("XDG_DATA_HOME=") + home;
    const auto offscreen =
        environment({xdg, "QT_QPA_PLATFORM=offscreen", "VELMORA_START_PROBE=1"}, {});
    // The first start makes the installation and answers the year question.
    if (untilProbeLine(VELMORA_PROGRAM, offscreen) < 0) {
        std::fprintf(stderr, "start: the program did not reach its login window\n");
        return 1;
    }
    if (std::getenv("DISPLAY") && *std::getenv("DISPLAY")) {
        Display d;
        if (d.open()) {
            const auto onDisplay = environment({xdg, "QT_QPA_PLATFORM=xcb"}, {"VELMORA_START_PROBE"});
            std::vector<double> a, b, c;
            for (int r = 0; r < runs; ++r) {
                const double p = d.untilMapped(VELMORA_PROGRAM, onDisplay, "Parola");
                const double f = d.untilMapped(VELMORA_EMPTY_WINDOW, onDisplay, "");
                const double w = d.untilMapped(VELMORA_EMPTY_WINDOW, onDisplay, "", "controls");
                if (p < 0 || f < 0 || w < 0) {
                    std::fprintf(stderr, "start: a window was not mapped within 30 s\n");
                    return 1;
                }
                a.push_back(p);
                b.push_back(f);
                c.push_back(w);
            }
            report("start to the login window mapped, on the display", a, b);
            report("  the same beside a window with a label, an edit and a button", a, c);
        } else {
            std::fprintf(stderr, "start: no connection to the display %s\n", std::getenv("DISPLAY"));
        }
    }
    std::vector<double> a, b, c;
    for (int r = 0; r < runs; ++r) {
        a.push_back(untilProbeLine(VELMORA_PROGRAM, offscreen));
        b.push_back(untilProbeLine(VELMORA_EMPTY_WINDOW, offscreen));
        c.push_back(untilProbeLine(VELMORA_EMPTY_WINDOW, offscreen, "controls"));
    }
    report("start to the login window shown, offscreen", a, b);
    report("  the same beside a window with a label, an edit and a button", a, c);
    std::error_code gone;
    std::filesystem::remove_all(home, gone);
    return 0;
}
