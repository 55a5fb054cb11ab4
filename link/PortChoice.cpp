#include "link/PortChoice.h"

#include "text/ShownText.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <grp.h>
#include <iterator>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

std::vector<ByIdName> ReadByIdFolder(const std::string& folder)
{
    std::vector<ByIdName> names;
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
        std::error_code resolveError;
        const fs::path target = fs::canonical(entry.path(), resolveError);
        if (!resolveError)
            names.push_back({entry.path().filename().string(), target.string()});
    }
    return names;
}

std::vector<std::string> OrderFtdiPorts(const std::vector<std::string>& ftdiPorts,
                                        const std::vector<ByIdName>& byId,
                                        const std::string& byIdFolder)
{
    // Each port's sort key: its by-id name (first group) or its device path.
    struct Candidate {
        bool hasByIdName;
        std::string key;
        std::string path;
    };
    std::vector<Candidate> candidates;
    for (const std::string& port : ftdiPorts) {
        std::error_code error;
        const fs::path canonical = fs::canonical(port, error);
        const std::string device = error ? port : canonical.string();
        const auto named = std::find_if(byId.begin(), byId.end(),
                                        [&](const ByIdName& n) { return n.target == device; });
        if (named != byId.end())
            candidates.push_back({true, named->name, byIdFolder + "/" + named->name});
        else
            candidates.push_back({false, port, port});
    }
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const Candidate& a, const Candidate& b) {
                         if (a.hasByIdName != b.hasByIdName)
                             return a.hasByIdName;
                         return a.key < b.key;
                     });
    std::vector<std::string> ordered;
    for (const Candidate& candidate : candidates)
        ordered.push_back(candidate.path);
    return ordered;
}

std::string ChooseFirstFtdiPort(const std::vector<std::string>& ftdiPorts,
                                const std::vector<ByIdName>& byId, const std::string& byIdFolder)
{
    const std::vector<std::string> ordered = OrderFtdiPorts(ftdiPorts, byId, byIdFolder);
    return ordered.empty() ? std::string() : ordered.front();
}

namespace {

std::string GroupName(gid_t gid)
{
    if (const group* g = ::getgrgid(gid))
        return g->gr_name;
    return std::to_string(gid);
}

std::string Joined(const std::vector<std::string>& items)
{
    std::string text;
    for (const std::string& item : items)
        text += (text.empty() ? "" : ", ") + EscapeControls(item);
    return text;
}

// Why stat() of a port name failed, by its errno.
OpenFailureKind UnresolvedName(int error, bool existedBefore)
{
    switch (error) {
    case ELOOP:
        return OpenFailureKind::LinkLoop;
    case ENAMETOOLONG:
        return OpenFailureKind::NameTooLong;
    case ENOENT:
    case ENOTDIR:
        return existedBefore ? OpenFailureKind::Unplugged : OpenFailureKind::NotFound;
    default:
        return OpenFailureKind::Other;
    }
}

} // namespace

OpenFailureFacts ExamineFailedPort(const std::string& port, bool portOpenRefused,
                                   std::string systemMessage, bool existedBefore)
{
    OpenFailureFacts facts;
    facts.port = port;
    struct stat info {};
    if (::stat(port.c_str(), &info) != 0) {
        const int error = errno;
        facts.kind = UnresolvedName(error, existedBefore);
        facts.systemMessage = std::strerror(error);
    } else if (!S_ISCHR(info.st_mode)) {
        facts.kind = OpenFailureKind::NotASerialPort;
    } else if (::access(port.c_str(), R_OK | W_OK) != 0) {
        facts.kind = OpenFailureKind::PermissionDenied;
        facts.group = GroupName(info.st_gid);
    } else if (portOpenRefused) {
        facts.kind = OpenFailureKind::Busy;
    } else {
        facts.kind = OpenFailureKind::Other;
        facts.systemMessage = std::move(systemMessage);
    }
    return facts;
}

namespace {

// The groups that exist to give users serial ports; advice to join any other
// (root, tty, disk ...) would hand out far more than the reader.
bool SerialPortGroup(const std::string& group)
{
    static const char* const groups[] = {"dialout", "uucp", "serial"};
    return std::any_of(std::begin(groups), std::end(groups),
                       [&group](const char* g) { return group == g; });
}

struct RemedyWords {
    const char* choose; // how to name another port
    const char* again;  // how to try once more
};

RemedyWords WordsFor(PortRemedy remedy)
{
    if (remedy == PortRemedy::CommandLine)
        return {"name its port with --port (orvanta-cli ports lists them)",
                "run the command again"};
    return {"choose its port (Choose Port...)", "Open Interface again"};
}

} // namespace

std::string DescribeOpenFailure(const OpenFailureFacts& f, PortRemedy remedy)
{
    const std::string port = EscapeControls(f.port);
    const RemedyWords words = WordsFor(remedy);
    const std::string choose = words.choose;
    const std::string again = words.again;
    switch (f.kind) {
    case OpenFailureKind::NoFtdiPort:
        return "No FTDI serial port (USB vendor id 0403) found; serial ports present: "
               + (f.presentPorts.empty() ? std::string("none") : Joined(f.presentPorts))
               + ". Plug in the reader, or " + choose + ".";
    case OpenFailureKind::SeveralFtdiPorts:
        return "Several FTDI serial ports found (" + Joined(f.presentPorts)
               + "); which one is the reader is not guessed: " + choose + ".";
    case OpenFailureKind::PermissionDenied:
        if (!SerialPortGroup(f.group))
            return "Permission denied on " + port
                   + ". Install the orvanta package's udev rule, which lets the user at the seat "
                     "open the reader's port, then plug the reader in again.";
        return "Permission denied on " + port + " (group " + EscapeControls(f.group)
               + "). Install the orvanta package's udev rule, or join the group (sudo usermod "
                 "-aG "
               + EscapeControls(f.group) + " $USER) and log in again.";
    case OpenFailureKind::Busy:
        return port + " is busy: another program has it open or locked. Close that program, then "
               + again + ".";
    case OpenFailureKind::Unplugged:
        return port + " is gone: the reader was unplugged. Plug it in, then " + again + ".";
    case OpenFailureKind::NotFound:
        return port + " does not exist. Check the name, or " + choose + ".";
    case OpenFailureKind::LinkLoop:
        return port
               + " is a symbolic link that loops (too many levels of links). Point it at the "
                 "reader's port, or "
               + choose + ".";
    case OpenFailureKind::NameTooLong:
        // Only its start: the whole name would fill the screen.
        return EscapeControls(std::string_view(f.port).substr(0, 60))
               + "... is longer than a file name may be. To reach the reader, " + choose + ".";
    case OpenFailureKind::NotASerialPort:
        return port + " is not a serial port. To reach the reader, " + choose + ".";
    case OpenFailureKind::Other:
        break;
    }
    return "Cannot open " + port + ": " + EscapeControls(f.systemMessage) + ".";
}
