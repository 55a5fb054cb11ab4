// Arbitrary unasked bytes, split arbitrarily across terminal ticks, in ASCII
// mode, in HEX mode and with the mode changing between ticks. Checked at
// every tick: the tick takes what is queued, up to 1001 bytes; the text it
// adds decodes back into exactly the bytes it took (HEX: the hex groups, with
// the 16-byte lines and their character columns; ASCII: the characters, where
// CR LF, a lone CR and a lone LF each show as one line break and a CR that
// ended the previous insertion pairs with an LF that opens this one). At the
// end every byte has been shown, and the text is the ticks' texts in order.
#include "shell/Form_Terminal.h"
#include "tests/fuzz/FuzzInput.h"
#include "tests/fuzz/FuzzQtApp.h"
#include "tests/support/FakeWorkbench.h"
#include "tests/support/ScriptedDevice.h"

#include <QPlainTextEdit>
#include <QTextDocument>
#include <QTimer>

#include <cstdlib>
#include <memory>

namespace {

constexpr QChar LineBreak = u'\n'; // one break in the received text
constexpr std::size_t TickLimit = Form_Terminal::ReceiveBufferSize;

void Require(bool condition)
{
    if (!condition)
        std::abort();
}

int HexDigit(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    return -1; // lower case is not ours
}

// The bytes a HEX tick's text shows; aborts on any text the dump cannot have.
ByteBuffer DecodeHexTick(const QString& text)
{
    ByteBuffer bytes;
    const QStringList lines = text.split(LineBreak);
    // Every tick ends with a line end: the text ends with a break after the
    // last (possibly empty) partial line.
    Require(lines.size() >= 2 && lines.back().isEmpty());
    for (qsizetype l = 0; l + 1 < lines.size(); ++l) {
        const QString& line = lines[l];
        const bool last = l + 2 == lines.size();
        qsizetype pos = 0;
        int groups = 0;
        while (pos + 3 <= line.size() && HexDigit(line[pos]) >= 0) {
            const int hi = HexDigit(line[pos]), lo = HexDigit(line[pos + 1]);
            Require(lo >= 0 && line[pos + 2] == QLatin1Char(' '));
            bytes.push_back(static_cast<std::uint8_t>(hi << 4 | lo));
            pos += 3;
            ++groups;
        }
        if (last) { // the partial group, without a character column
            Require(groups < 16 && pos == line.size());
            continue;
        }
        Require(groups == 16 && line.mid(pos, 3) == QLatin1String("   ")
                && line.size() == pos + 3 + 16);
        for (int i = 0; i < 16; ++i) {
            const std::uint8_t b = bytes[bytes.size() - 16 + static_cast<std::size_t>(i)];
            const QChar shown = line[pos + 3 + i];
            Require(b < 32 ? shown == QLatin1Char('.') : shown.unicode() == b);
        }
    }
    return bytes;
}

// The raw text an ASCII tick must add for its bytes.
QString ExpectedAsciiTick(ByteView bytes, bool lfPairsWithCrBefore)
{
    QString text;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const std::uint8_t b = bytes[i];
        if (b == '\n' && i == 0 && lfPairsWithCrBefore)
            continue;
        if (b == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') {
            text += LineBreak;
            ++i;
        } else if (b == '\r' || b == '\n') {
            text += LineBreak;
        } else {
            text += QChar(static_cast<char16_t>(b));
        }
    }
    return text;
}

enum class Run { Ascii, Hex, Mixed };

struct Step {
    bool ascii; // the mode of this tick in the mixed run
    ByteBuffer bytes;
};

// One terminal window for many inputs (building one per input would cost more
// than the input): its text is cleared before each run, as "Clear" does.
// Every clear keeps a few kB inside the text document (Qt 6.4), so the window
// is built afresh now and then, which keeps long runs within libFuzzer's
// memory limit.
struct Terminal {
    ScriptedDevice device;
    FakeWorkbench workbench{device};
    std::unique_ptr<Form_Terminal> window;

    Terminal()
    {
        Require(workbench.OpenLink());
        window = std::make_unique<Form_Terminal>(workbench, nullptr);
        window->Timer_Terminal->stop(); // the ticks are ours
    }
};

void Feed(const std::vector<Step>& steps, Run run)
{
    static std::unique_ptr<Terminal> rig;
    static int runs = 0;
    if (runs++ % 10'000 == 0)
        rig = std::make_unique<Terminal>();
    ScriptedDevice& device = rig->device;
    FakeWorkbench& workbench = rig->workbench;
    Form_Terminal& terminal = *rig->window;
    terminal.ClearText();
    device.ClearRecords(); // the record of calls would grow from input to input
    const TerminalView& view = *terminal.Text_Terminal;

    ByteBuffer stream; // every byte the reader sent, in order
    std::size_t shown = 0;
    QString texts; // the ticks' texts, in order
    bool lastInsertEndedWithCr = false;

    const auto tick = [&](bool ascii) {
        workbench.asciiMode = ascii;
        const std::size_t queued = device.QueuedBytes();
        const qsizetype before = view.ReceivedText().size();
        terminal.Timer_Terminal_Timer();
        const std::size_t taken = queued - device.QueuedBytes();
        Require(taken == std::min(queued, TickLimit));

        const QString received = view.ReceivedText();
        Require(received.size() >= before);
        const QString added = received.mid(before);
        const ByteView bytes = ByteView(stream).subspan(shown, taken);
        if (taken == 0) {
            Require(added.isEmpty());
            return;
        }
        if (ascii) {
            Require(added == ExpectedAsciiTick(bytes, lastInsertEndedWithCr));
            lastInsertEndedWithCr = bytes.back() == '\r';
        } else {
            const ByteBuffer decoded = DecodeHexTick(added);
            Require(decoded.size() == bytes.size()
                    && std::equal(decoded.begin(), decoded.end(), bytes.begin()));
            lastInsertEndedWithCr = false;
        }
        texts += added;
        shown += taken;
    };

    for (const Step& step : steps) {
        if (!step.bytes.empty()) {
            device.PushUnsolicited(step.bytes);
            stream.insert(stream.end(), step.bytes.begin(), step.bytes.end());
        }
        tick(run == Run::Mixed ? step.ascii : run == Run::Ascii);
    }
    // Later ticks show what is still queued.
    while (device.QueuedBytes() > 0)
        tick(run != Run::Hex);

    Require(shown == stream.size());
    Require(view.ReceivedText() == texts);
}

} // namespace

// The text view keeps caches (fonts, glyphs, layouts) that grow now and then
// from one input to the next, which makes libFuzzer re-run almost every input
// to look for a leak and slows the search tenfold. Leaks are looked for at
// the end instead: the corpus replays as a test in the sanitizer build. The
// flag goes first, so one given on the command line still wins.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    static char noLeakRuns[] = "-detect_leaks=0";
    static std::vector<char*> args;
    args.assign(*argv, *argv + *argc);
    args.insert(args.begin() + 1, noLeakRuns);
    args.push_back(nullptr);
    *argc += 1;
    *argv = args.data();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size)
{
    EnsureQtApplication();
    FuzzInput in(bytes, size);
    std::vector<Step> steps;
    while (!in.Empty() && steps.size() < 64) {
        const std::uint8_t op = in.Byte();
        // Mostly short pieces; now and then more than one tick takes.
        const std::size_t count = (op & 0x80) ? in.Word() % 2400 : op & 0x3F;
        steps.push_back({(op & 0x40) != 0, in.Chunk(count)});
    }
    for (Run run : {Run::Ascii, Run::Hex, Run::Mixed})
        Feed(steps, run);
    return 0;
}
