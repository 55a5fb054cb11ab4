// Device 0 as chosen: the simulated board for "sim", the serial-port device
// otherwise; a choice made while a port is open waits for the next open, and
// every call goes to the device that opened.
#include "link/ChosenPortDevice.h"
#include "link/UsbLink.h"
#include "tests/support/PtyPair.h"
#include "tests/support/ScriptedDevice.h"

#include <gtest/gtest.h>

namespace {

TEST(ChosenPortDevice, EachOpenTakesTheDeviceChosenThenAndKeepsItUntilClosed)
{
    ScriptedDevice simulated;
    PtyPair pty;
    ASSERT_TRUE(pty.Ok());
    ChosenPortDevice chosen(simulated, "sim");
    UsbLink link(chosen);

    ASSERT_EQ(link.OpenLink(), FtOk);
    EXPECT_TRUE(simulated.IsOpen());
    EXPECT_EQ(chosen.OpenedPort(), "Simulated board (demo field)");
    EXPECT_EQ(chosen.Opened().name, "") << "nothing to watch for a simulated board";

    chosen.ChoosePort(pty.SlavePath()); // while the simulated board is open
    EXPECT_EQ(chosen.ChosenPort(), pty.SlavePath());
    const ByteBuffer request{0xA5, 0xF0, 0x00};
    ASSERT_EQ(link.WriteBytes(request, 3), FtOk);
    EXPECT_EQ(simulated.Writes().size(), 1u) << "the open device still answers";
    EXPECT_TRUE(pty.ReadMaster(3, 50).empty());
    ASSERT_EQ(link.CloseLink(), FtOk);
    EXPECT_FALSE(simulated.IsOpen());

    ASSERT_EQ(link.OpenLink(), FtOk);
    EXPECT_EQ(chosen.OpenedPort(), pty.SlavePath());
    ASSERT_EQ(link.WriteBytes(request, 3), FtOk);
    EXPECT_EQ(pty.ReadMaster(3, 2000), request);
    EXPECT_EQ(simulated.Writes().size(), 1u);
    ASSERT_EQ(link.CloseLink(), FtOk);

    // A failed open says why through the device that tried.
    chosen.ChoosePort(pty.SlavePath() + "-gone");
    EXPECT_NE(link.OpenLink(), FtOk);
    EXPECT_EQ(chosen.FailureKind(), OpenFailureKind::NotFound) << chosen.OpenFailure();
    chosen.ChoosePort("sim");
    EXPECT_EQ(link.OpenLink(), FtOk);
    EXPECT_TRUE(chosen.OpenFailure().empty());
    EXPECT_FALSE(chosen.HungUp());
}

} // namespace
