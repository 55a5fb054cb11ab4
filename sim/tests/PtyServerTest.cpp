#include "sim/program/PtyServer.h"
#include "sim/DemoField.h"
#include "sim/SimConsole.h"
#include "sim/tests/BoardTestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <future>
#include <poll.h>
#include <string>
#include <unistd.h>

namespace sim::test {
namespace {

// Generous: the machine may be loaded; nothing here waits this long when
// things work.
constexpr int WaitMs = 20000;

// Reads from fd until `done` says the text is complete or WaitMs pass.
template <typename Done>
std::string ReadUntil(int fd, Done done)
{
    std::string text;
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(WaitMs);
    while (!done(text) && std::chrono::steady_clock::now() < end) {
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, 100) <= 0)
            continue;
        char buf[4096];
        const ssize_t n = read(fd, buf, sizeof buf);
        if (n <= 0)
            break;
        text.append(buf, static_cast<std::size_t>(n));
    }
    return text;
}

std::string ReadLine(int fd)
{
    std::string line = ReadUntil(fd, [](const std::string& t) { return t.find('\n') != t.npos; });
    if (!line.empty() && line.back() == '\n')
        line.pop_back();
    return line;
}

std::string ReadUntilOk(int fd)
{
    return ReadUntil(fd, [](const std::string& t) {
        return t.size() >= 3 && t.compare(t.size() - 3, 3, "ok\n") == 0;
    });
}

std::string ReadBytes(int fd, std::size_t count)
{
    return ReadUntil(fd, [count](const std::string& t) { return t.size() >= count; });
}

std::string AsString(const Bytes& bytes)
{
    return std::string(bytes.begin(), bytes.end());
}

// ServeOnPty on a thread of its own, commands and answers through pipes.
class PtyServerRun : public ::testing::Test {
protected:
    void Start(SimSettings settings)
    {
        settings_ = std::move(settings);
        int commands[2];
        int out[2];
        ASSERT_EQ(pipe(commands), 0);
        ASSERT_EQ(pipe(out), 0);
        commandsFd_ = commands[1];
        outFd_ = out[0];
        std::FILE* outFile = fdopen(out[1], "w");
        ASSERT_NE(outFile, nullptr);
        log_ = std::tmpfile();
        ASSERT_NE(log_, nullptr);
        const PtyServerIo io{commands[0], outFile, log_};
        served_ = std::async(std::launch::async, [this, io, commandsIn = commands[0], outFile] {
            const int status = ServeOnPty(settings_, io);
            std::fclose(outFile);
            close(commandsIn);
            return status;
        });
    }

    void Command(const std::string& line)
    {
        const std::string text = line + "\n";
        ASSERT_EQ(write(commandsFd_, text.data(), text.size()), static_cast<ssize_t>(text.size()));
    }

    // Closes the commands and returns the server's exit status.
    int Finish()
    {
        if (commandsFd_ >= 0)
            close(commandsFd_);
        commandsFd_ = -1;
        if (served_.wait_for(std::chrono::milliseconds(WaitMs)) != std::future_status::ready)
            return -1;
        return served_.get();
    }

    std::string Log()
    {
        std::fflush(log_);
        std::rewind(log_);
        std::string text;
        for (int c; (c = std::fgetc(log_)) != EOF;)
            text.push_back(static_cast<char>(c));
        return text;
    }

    void TearDown() override
    {
        if (served_.valid())
            Finish();
        if (outFd_ >= 0)
            close(outFd_);
        if (log_ != nullptr)
            std::fclose(log_);
    }

    SimSettings settings_;
    std::future<int> served_;
    int commandsFd_ = -1;
    int outFd_ = -1;
    std::FILE* log_ = nullptr;
};

TEST_F(PtyServerRun, ServesTheBoardAndTheConsoleOnAPty)
{
    SimSettings settings;
    settings.demo = true;
    Start(settings);
    const std::string path = ReadLine(outFd_);
    ASSERT_EQ(path.rfind("/dev/pts/", 0), 0u) << path;
    const int pty = open(path.c_str(), O_RDWR | O_NOCTTY);
    ASSERT_GE(pty, 0) << path;

    // The same firmware in process, to say what the pty must carry.
    ReaderBoard expected;
    PlaceDemoField(expected);
    SimConsole console(expected);

    Command("list");
    std::string list;
    for (const std::string& line : console.Execute("list").lines)
        list += line + "\n";
    EXPECT_EQ(ReadUntilOk(outFd_), list);

    const Bytes activate = Hex("A5 40 00");
    expected.Receive(activate);
    const std::string answer = AsString(expected.TakeOutput());
    ASSERT_FALSE(answer.empty());
    ASSERT_EQ(write(pty, activate.data(), activate.size()), 3);
    EXPECT_EQ(ReadBytes(pty, answer.size()), answer);

    Command("send 48 69 0D 0A");
    EXPECT_EQ(ReadUntilOk(outFd_), "ok\n");
    EXPECT_EQ(ReadBytes(pty, 4), "Hi\r\n");

    EXPECT_EQ(Finish(), 0);
    close(pty);
    EXPECT_EQ(Log(), "");
}

TEST_F(PtyServerRun, QuitEndsTheServer)
{
    Start({});
    ASSERT_FALSE(ReadLine(outFd_).empty());
    Command("quit");
    EXPECT_EQ(ReadUntilOk(outFd_), "ok\n");
    ASSERT_EQ(served_.wait_for(std::chrono::milliseconds(WaitMs)), std::future_status::ready);
    EXPECT_EQ(served_.get(), 0);
}

TEST_F(PtyServerRun, ARefusedCardEndsItBeforeThePtyOpens)
{
    SimSettings settings;
    settings.cards = {"ul:0411", "zz"};
    Start(settings);
    EXPECT_EQ(Finish(), 2);
    EXPECT_EQ(ReadUntil(outFd_, [](const std::string&) { return false; }), "");
    EXPECT_NE(Log().find("orvanta-reader-sim: --card "), std::string::npos) << Log();
}

} // namespace
} // namespace sim::test
