// The floor for opening a named port: what a minimal program does, in plain
// POSIX calls only (no Qt, no port listing): open the port, set it raw at
// 115200 baud, write one request (REQA, A5 26 00), exit.
//   port_open_floor PORT
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

int main(int argc, char** argv)
{
    if (argc != 2)
        return 2;
    const int fd = ::open(argv[1], O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return 1;
    termios line{};
    if (::tcgetattr(fd, &line) == 0) {
        ::cfmakeraw(&line);
        ::cfsetspeed(&line, B115200);
        ::tcsetattr(fd, TCSANOW, &line);
    }
    const unsigned char request[] = {0xA5, 0x26, 0x00};
    const bool written = ::write(fd, request, sizeof request) == sizeof request;
    ::close(fd);
    return written ? 0 : 1;
}
