// desktop_window_to_end: the time from a program's last window leaving the
// screen to the program's end, for two or more programs side by side, in
// turns, on the X server of DISPLAY (run it under scripts/xsession.sh).
//
//   desktop_window_to_end [--runs N] [--file PATH]... NAME=PROGRAM [NAME=PROGRAM ...]
//
// Each run starts PROGRAM without arguments in a fresh working folder that
// holds a copy of each --file (gm1000.08 for Grevan), waits until the server
// shows a window of it (found by _NET_WM_PID) and half a second more, then
// asks that window to close as its close box does (WM_DELETE_WINDOW): Kalvo's
// main window ends the program, Grevan's box lets it end. From then on the
// tool notes every unmapping on the root window (the client's own withdrawal
// notice and, without a window manager, the real one) of a window that was
// not there before the start, and the moment the program has ended, as its
// parent learns it (a pidfd, then waitpid). Prints, per program, the fastest
// and the median of the last unmapping to the end, and the median of the
// close request to the last unmapping.
#include "SideBySide.h"

#include <poll.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <xcb/xcb.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

double NowMs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

struct Program {
    std::string name;
    std::string path;
    std::vector<double> unmapToEnd;
    std::vector<double> closeToUnmap;
};

struct X {
    xcb_connection_t* c = nullptr;
    xcb_window_t root = 0;
    xcb_atom_t pid = 0, protocols = 0, deleteWindow = 0;
};

xcb_atom_t Atom(xcb_connection_t* c, const char* name)
{
    std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(std::strlen(name)), name), nullptr), &std::free);
    return reply ? reply->atom : 0;
}

std::vector<xcb_window_t> Children(const X& x, xcb_window_t window)
{
    std::unique_ptr<xcb_query_tree_reply_t, decltype(&std::free)> tree(
        xcb_query_tree_reply(x.c, xcb_query_tree(x.c, window), nullptr), &std::free);
    if (!tree)
        return {};
    const xcb_window_t* first = xcb_query_tree_children(tree.get());
    return {first, first + xcb_query_tree_children_length(tree.get())};
}

// A viewable window of pid among the root's children and their children
// (a window manager's frames hold the clients); 0 when there is none.
xcb_window_t ShownWindowOf(const X& x, pid_t pid)
{
    for (const xcb_window_t top : Children(x, x.root)) {
        std::vector<xcb_window_t> candidates = Children(x, top);
        candidates.push_back(top);
        for (const xcb_window_t window : candidates) {
            std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> p(
                xcb_get_property_reply(x.c, xcb_get_property(x.c, 0, window, x.pid, XCB_ATOM_CARDINAL, 0, 1), nullptr),
                &std::free);
            if (!p || p->format != 32 || xcb_get_property_value_length(p.get()) != 4
                || *static_cast<uint32_t*>(xcb_get_property_value(p.get())) != uint32_t(pid))
                continue;
            std::unique_ptr<xcb_get_window_attributes_reply_t, decltype(&std::free)> a(
                xcb_get_window_attributes_reply(x.c, xcb_get_window_attributes(x.c, window), nullptr), &std::free);
            if (a && a->map_state == XCB_MAP_STATE_VIEWABLE)
                return window;
        }
    }
    return 0;
}

void AskToClose(const X& x, xcb_window_t window)
{
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = x.protocols;
    message.data.data32[0] = x.deleteWindow;
    message.data.data32[1] = XCB_CURRENT_TIME;
    xcb_send_event(x.c, 0, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&message));
    xcb_flush(x.c);
}

pid_t Start(const Program& program, const fs::path& folder)
{
    const pid_t child = fork();
    if (child == 0) {
        if (chdir(folder.c_str()) != 0)
            _exit(126);
        std::freopen("/dev/null", "w", stderr);
        execl(program.path.c_str(), program.path.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    return child;
}

// One run: false when the program showed no window, unmapped none or did
// not end well within ten seconds.
bool RunOnce(const X& x, Program& program, const fs::path& scratch, const std::vector<fs::path>& files)
{
    const fs::path folder = FreshRunFolder(scratch, files);
    const std::vector<xcb_window_t> before = Children(x, x.root);
    const std::set<xcb_window_t> earlier(before.begin(), before.end());
    const pid_t child = Start(program, folder);
    const int pidfd = int(syscall(SYS_pidfd_open, child, 0));
    xcb_window_t window = 0;
    for (double start = NowMs(); !window && NowMs() - start < 10000; usleep(10000))
        window = ShownWindowOf(x, child);
    usleep(500000);
    while (xcb_generic_event_t* event = xcb_poll_for_event(x.c))
        std::free(event);
    const double asked = NowMs();
    if (window)
        AskToClose(x, window);
    double unmapped = -1;
    double ended = -1;
    pollfd watched[2] = {{xcb_get_file_descriptor(x.c), POLLIN, 0}, {pidfd, POLLIN, 0}};
    while (window && ended < 0 && poll(watched, 2, 10000) > 0) {
        const double now = NowMs();
        while (xcb_generic_event_t* event = xcb_poll_for_event(x.c)) {
            if ((event->response_type & 0x7f) == XCB_UNMAP_NOTIFY
                && !earlier.count(reinterpret_cast<xcb_unmap_notify_event_t*>(event)->window))
                unmapped = now;
            std::free(event);
        }
        if (watched[1].revents & POLLIN)
            ended = now;
    }
    if (ended < 0)
        kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    close(pidfd);
    if (ended < 0 || unmapped < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return false;
    program.unmapToEnd.push_back(ended - unmapped);
    program.closeToUnmap.push_back(unmapped - asked);
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    const std::optional<SideBySideCommand> command = ReadSideBySide(argc, argv, 15);
    if (!command)
        return 2;
    std::vector<Program> programs;
    for (const auto& [name, path] : command->programs)
        programs.push_back({name, path, {}, {}});
    X x;
    x.c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(x.c)) {
        std::fprintf(stderr, "no X server at DISPLAY\n");
        return 1;
    }
    x.root = xcb_setup_roots_iterator(xcb_get_setup(x.c)).data->root;
    x.pid = Atom(x.c, "_NET_WM_PID");
    x.protocols = Atom(x.c, "WM_PROTOCOLS");
    x.deleteWindow = Atom(x.c, "WM_DELETE_WINDOW");
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(x.c, x.root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(x.c);

    const fs::path scratch = fs::temp_directory_path() / ("desktop-window-to-end-" + std::to_string(getpid()));
    fs::create_directories(scratch);
    int status = 0;
    for (int run = 0; run < command->runs && status == 0; ++run) {
        for (Program& program : programs) {
            if (!RunOnce(x, program, scratch, command->files)) {
                std::fprintf(stderr, "%s showed no window, unmapped none or did not end well\n", program.name.c_str());
                status = 1;
                break;
            }
        }
    }
    fs::remove_all(scratch);
    xcb_disconnect(x.c);
    if (status != 0)
        return status;
    std::printf("%-12s %10s %10s %14s   (last window unmapped to the end, %d runs each, in turns)\n", "program",
                "fastest", "median", "close->unmap", command->runs);
    for (const Program& program : programs)
        std::printf("%-12s %7.2f ms %7.2f ms %11.2f ms\n", program.name.c_str(),
                    *std::min_element(program.unmapToEnd.begin(), program.unmapToEnd.end()), Median(program.unmapToEnd),
                    Median(program.closeToUnmap));
    return 0;
}
