// What the spool costs per event: the time of an Append (the event on the
// disk, synced, before poll publishes it) and of a Remove (once the broker
// acknowledged it), each event a poll JSON line of the usual size, on the
// file system of the temporary folder (TMPDIR, else /tmp). Prints the
// median and the 90th percentile of each over EVENTS events, and the bytes
// the spool's files hold at the end.
//
//   ./bench_spool [EVENTS (500)]
#include "feed/EventSpool.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double Micros(Clock::duration d)
{
    return std::chrono::duration<double, std::micro>(d).count();
}

double Percentile(std::vector<double> values, double share)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[static_cast<std::size_t>(share * (values.size() - 1))];
}

std::string Payload(std::int64_t id)
{
    return R"({"event":"enter","id":)" + std::to_string(id)
           + R"(,"time":"2026-12-30T14:05:09.120Z","uid":"04A1B2C3D4E5F6","atqa":"4400",)"
             R"("sak":"00","type":"MIFARE Ultralight","board":"/dev/serial/by-id/)"
             R"(usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0"})";
}

long long FileSize(const std::string& path)
{
    struct stat facts {};
    return ::stat(path.c_str(), &facts) == 0 ? static_cast<long long>(facts.st_size) : 0;
}

} // namespace

int main(int argc, char** argv)
{
    const int events = argc > 1 ? std::max(1, std::atoi(argv[1])) : 500;
    const char* tmp = std::getenv("TMPDIR");
    std::string folder = std::string(tmp && *tmp ? tmp : "/tmp") + "/orvanta-bench-spool-XXXXXX";
    if (!::mkdtemp(folder.data())) {
        std::perror("mkdtemp");
        return 1;
    }
    const std::string spoolFolder = folder + "/spool";
    std::vector<double> appends, removes;
    {
        EventSpool spool;
        std::string why;
        if (spool.Open(spoolFolder, EventSpool::DefaultLimit, why) != SpoolOk) {
            std::fprintf(stderr, "%s\n", why.c_str());
            return 1;
        }
        for (int i = 0; i < events; ++i) {
            std::int64_t id = 0;
            const auto start = Clock::now();
            if (spool.Append(Payload, id) != SpoolOk)
                return 1;
            const auto stored = Clock::now();
            if (spool.Remove(id) != SpoolOk)
                return 1;
            appends.push_back(Micros(stored - start));
            removes.push_back(Micros(Clock::now() - stored));
        }
        std::printf("%d events of %zu bytes\n", events, Payload(1).size());
        std::printf("%-8s %12s %12s\n", "", "median us", "p90 us");
        std::printf("%-8s %12.0f %12.0f\n", "append", Percentile(appends, 0.5),
                    Percentile(appends, 0.9));
        std::printf("%-8s %12.0f %12.0f\n", "remove", Percentile(removes, 0.5),
                    Percentile(removes, 0.9));
        std::printf("files    %lld bytes (database and log)\n",
                    FileSize(spoolFolder + "/events.sqlite")
                        + FileSize(spoolFolder + "/events.sqlite-wal"));
    }
    for (const char* name : {"/events.sqlite", "/events.sqlite-wal", "/events.sqlite-shm", "/lock"})
        ::unlink((spoolFolder + name).c_str());
    ::rmdir(spoolFolder.c_str());
    ::rmdir(folder.c_str());
    return 0;
}
