/* The yardstick for poll's CPU: the least a program can do for the same
 * exchanges. Each pass sends the field-reset activation (A5 42 00), halts
 * every card found (A5 50 00) and activates again (A5 40 00) until one
 * fails or 16 cards were found, exactly as a poll pass does; then it sleeps
 * the interval on the kernel's timer. It stops on SIGINT or SIGTERM.
 *
 *   bench_poll_minimal_loop PORT INTERVAL_MS
 */
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

static volatile sig_atomic_t stop = 0;

static void on_stop(int signal)
{
    stop = signal;
}

/* Reads exactly count bytes within a second; 0 on success. */
static int read_all(int fd, unsigned char* buffer, int count)
{
    int got = 0;
    while (got < count) {
        struct pollfd wait = {fd, POLLIN, 0};
        if (poll(&wait, 1, 1000) <= 0)
            return -1;
        const ssize_t n = read(fd, buffer + got, (size_t)(count - got));
        if (n <= 0)
            return -1;
        got += (int)n;
    }
    return 0;
}

/* One request without payload; the answer's status, or -1. */
static int exchange(int fd, unsigned char command)
{
    const unsigned char request[3] = {0xA5, command, 0x00};
    unsigned char answer[3 + 255];
    if (write(fd, request, sizeof request) != (ssize_t)sizeof request)
        return -1;
    if (read_all(fd, answer, 3) != 0 || answer[0] != 0xA5)
        return -1;
    if (answer[2] > 0 && read_all(fd, answer + 3, answer[2]) != 0)
        return -1;
    return answer[1];
}

int main(int argc, char** argv)
{
    if (argc != 3) {
        fprintf(stderr, "usage: %s PORT INTERVAL_MS\n", argv[0]);
        return 2;
    }
    const long interval = strtol(argv[2], NULL, 10);
    const int fd = open(argv[1], O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        perror(argv[1]);
        return 1;
    }
    struct termios raw;
    if (tcgetattr(fd, &raw) == 0) {
        cfmakeraw(&raw);
        cfsetspeed(&raw, B115200);
        tcsetattr(fd, TCSANOW, &raw);
    }
    struct sigaction action = {0};
    action.sa_handler = on_stop;
    sigaction(SIGINT, &action, NULL);
    sigaction(SIGTERM, &action, NULL);
    const struct timespec pause = {interval / 1000, (interval % 1000) * 1000000L};
    while (!stop) {
        int status = exchange(fd, 0x42);
        for (int found = 0; status == 0 && found < 16 && !stop; ++found) {
            if (exchange(fd, 0x50) < 0)
                break;
            status = exchange(fd, 0x40);
        }
        if (status < 0 && !stop) {
            fprintf(stderr, "%s: the board does not answer\n", argv[1]);
            return 1;
        }
        clock_nanosleep(CLOCK_MONOTONIC, 0, &pause, NULL);
    }
    close(fd);
    return 0;
}
