#include "production/BatchLog.h"

#include "text/HexText.h"

const char* const BatchLogHeader = "time,uid,number,content,result,reason\n";

namespace {

std::string CsvField(const std::string& value)
{
    if (value.find_first_of(",\"\r\n") == std::string::npos)
        return value;
    std::string quoted = "\"";
    for (char c : value) {
        if (c == '"')
            quoted += '"';
        quoted += c;
    }
    return quoted + '"';
}

} // namespace

std::string IsoLocalTime(std::time_t time)
{
    std::tm local{};
    localtime_r(&time, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%S", &local);
    const long offset = local.tm_gmtoff / 60; // minutes east of UTC
    const int hours = static_cast<int>((offset < 0 ? -offset : offset) / 60 % 100);
    const int minutes = static_cast<int>((offset < 0 ? -offset : offset) % 60);
    char zone[16];
    std::snprintf(zone, sizeof zone, "%c%02d:%02d", offset < 0 ? '-' : '+', hours, minutes);
    return std::string(stamp) + zone;
}

std::string BatchLogLine(const BatchLogRow& row)
{
    return IsoLocalTime(row.time) + ',' + CompactHex(row.uid) + ',' + std::to_string(row.number)
           + ',' + CsvField(row.content) + ',' + CsvField(row.result) + ',' + CsvField(row.reason)
           + '\n';
}

int BatchLog::Open(const std::string& path, FileFacts* facts)
{
    if (const int result = file_.Open(path, facts); result != FileOk)
        return result;
    if (file_.SizeAtOpen() == 0) {
        const std::string header = BatchLogHeader;
        return file_.Append(header.data(), header.size());
    }
    // The first row goes on a line of its own, also after a file whose last
    // line has no end (cut short, or saved so by an editor). A file that
    // cannot be read is taken to end its line.
    int last = '\n';
    if (file_.LastByte(last) == FileOk && last != '\n' && last != -1)
        return file_.Append("\n", 1);
    return FileOk;
}

int BatchLog::Append(const BatchLogRow& row)
{
    const std::string line = BatchLogLine(row);
    return file_.Append(line.data(), line.size());
}
