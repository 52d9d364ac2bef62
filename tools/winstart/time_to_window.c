/* Times a program's start to its first shown top-level window.
 *
 * On a running X server (Xvfb) it listens for MapNotify on the root window,
 * starts the command, and prints the milliseconds from just before the start
 * to the first map of a top-level window whose title (_NET_WM_NAME or
 * WM_NAME) matches an extended regular expression; then it ends the
 * program's process group. A window mapped before its title is set is
 * watched for the title to arrive, so a splash screen or a titleless helper
 * window never counts.
 *
 *   time_to_window [-t SECONDS] [-v] PATTERN COMMAND [ARG...]
 *
 * Exit status 0 with the time on standard output; 1 when no matching window
 * was shown before the time limit or the program ended first.
 */
#define _GNU_SOURCE
#include <xcb/xcb.h>

#include <errno.h>
#include <poll.h>
#include <regex.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

static double now_ms(void)
{
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

static xcb_atom_t intern(xcb_connection_t *c, const char *name)
{
    xcb_intern_atom_reply_t *r =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, (uint16_t)strlen(name), name), NULL);
    xcb_atom_t atom = r ? r->atom : XCB_ATOM_NONE;
    free(r);
    return atom;
}

/* The window's title in the buffer, or an empty string without one. */
static void window_title(xcb_connection_t *c, xcb_window_t w, xcb_atom_t net_wm_name,
                         char *out, size_t size)
{
    const xcb_atom_t props[2] = {net_wm_name, XCB_ATOM_WM_NAME};
    out[0] = '\0';
    for (int i = 0; i < 2; ++i) {
        xcb_get_property_reply_t *r = xcb_get_property_reply(
            c, xcb_get_property(c, 0, w, props[i], XCB_GET_PROPERTY_TYPE_ANY, 0, 1024), NULL);
        if (!r)
            continue;
        int len = xcb_get_property_value_length(r);
        if (len > 0) {
            size_t n = (size_t)len < size - 1 ? (size_t)len : size - 1;
            memcpy(out, xcb_get_property_value(r), n);
            out[n] = '\0';
            free(r);
            return;
        }
        free(r);
    }
}

static void end_program(pid_t pid)
{
    kill(-pid, SIGTERM);
    for (int i = 0; i < 100; ++i) {
        if (waitpid(pid, NULL, WNOHANG) == pid)
            return;
        usleep(10000);
    }
    kill(-pid, SIGKILL);
    waitpid(pid, NULL, 0);
}

int main(int argc, char **argv)
{
    double limit_s = 30;
    int verbose = 0;
    int opt;
    while ((opt = getopt(argc, argv, "+t:v")) != -1) {
        if (opt == 't')
            limit_s = atof(optarg);
        else if (opt == 'v')
            verbose = 1;
        else
            return 2;
    }
    if (argc - optind < 2) {
        fprintf(stderr, "usage: %s [-t SECONDS] [-v] PATTERN COMMAND [ARG...]\n", argv[0]);
        return 2;
    }
    regex_t pattern;
    if (regcomp(&pattern, argv[optind], REG_EXTENDED | REG_NOSUB) != 0) {
        fprintf(stderr, "time_to_window: bad pattern %s\n", argv[optind]);
        return 2;
    }
    char **command = argv + optind + 1;
    /* A reader that goes away must not end the timer before the program. */
    signal(SIGPIPE, SIG_IGN);

    /* A server busy with the previous program may turn a connection away
       for a moment; the clock has not started yet. */
    xcb_connection_t *c = xcb_connect(NULL, NULL);
    for (int attempt = 0; xcb_connection_has_error(c) && attempt < 50; ++attempt) {
        xcb_disconnect(c);
        usleep(100000);
        c = xcb_connect(NULL, NULL);
    }
    if (xcb_connection_has_error(c)) {
        fprintf(stderr, "time_to_window: cannot open the display\n");
        return 2;
    }
    xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    xcb_atom_t net_wm_name = intern(c, "_NET_WM_NAME");
    const uint32_t root_mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_void_cookie_t ck = xcb_change_window_attributes_checked(c, root, XCB_CW_EVENT_MASK, &root_mask);
    xcb_generic_error_t *err = xcb_request_check(c, ck);
    if (err) {
        fprintf(stderr, "time_to_window: cannot watch the root window\n");
        return 2;
    }

    double start = now_ms();
    pid_t pid = fork();
    if (pid < 0) {
        perror("fork");
        return 2;
    }
    if (pid == 0) {
        setpgid(0, 0);
        /* Never outlive the timer, whatever ends it. */
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        execvp(command[0], command);
        perror(command[0]);
        _exit(127);
    }
    setpgid(pid, pid);

    int found = 0;
    double shown = 0;
    struct pollfd pfd = {xcb_get_file_descriptor(c), POLLIN, 0};
    while (!found) {
        xcb_generic_event_t *ev;
        while (!found && (ev = xcb_poll_for_event(c))) {
            uint8_t type = ev->response_type & 0x7f;
            xcb_window_t w = XCB_WINDOW_NONE;
            if (type == XCB_MAP_NOTIFY) {
                xcb_map_notify_event_t *m = (xcb_map_notify_event_t *)ev;
                if (m->event == root) {
                    w = m->window;
                    /* Watch for a title that arrives after the map. */
                    const uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
                    xcb_change_window_attributes(c, w, XCB_CW_EVENT_MASK, &mask);
                }
            } else if (type == XCB_PROPERTY_NOTIFY) {
                xcb_property_notify_event_t *p = (xcb_property_notify_event_t *)ev;
                if (p->atom == net_wm_name || p->atom == XCB_ATOM_WM_NAME)
                    w = p->window;
            }
            if (w != XCB_WINDOW_NONE) {
                double t = now_ms();
                char title[1024];
                window_title(c, w, net_wm_name, title, sizeof title);
                if (verbose)
                    fprintf(stderr, "%8.1f ms %s 0x%x \"%s\"\n", t - start,
                            type == XCB_MAP_NOTIFY ? "map " : "title", w, title);
                if (title[0] && regexec(&pattern, title, 0, NULL, 0) == 0) {
                    found = 1;
                    shown = t;
                }
            }
            free(ev);
        }
        if (found)
            break;
        if (xcb_connection_has_error(c)) {
            fprintf(stderr, "time_to_window: lost the display\n");
            break;
        }
        if (waitpid(pid, NULL, WNOHANG) == pid) {
            fprintf(stderr, "time_to_window: %s ended before its window was shown\n", command[0]);
            return 1;
        }
        if (now_ms() - start > limit_s * 1e3) {
            fprintf(stderr, "time_to_window: no window matched within %g s\n", limit_s);
            break;
        }
        if (poll(&pfd, 1, 20) < 0 && errno != EINTR)
            break;
    }
    end_program(pid);
    xcb_disconnect(c);
    if (!found)
        return 1;
    printf("%.1f\n", shown - start);
    return 0;
}
