// The port chooser's entries without widgets, and the watch for an unplugged
// port to come back, over symbolic links and pseudo-terminals in a private
// folder.
#include "link/PortList.h"
#include "link/PortReturn.h"
#include "tests/support/PtyPair.h"

#include <QTemporaryDir>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace {

SerialPortFacts Usb(const std::string& device, std::uint16_t vendor, std::uint16_t product,
                    const std::string& serial)
{
    SerialPortFacts facts;
    facts.device = device;
    facts.usb = true;
    facts.vendorId = vendor;
    facts.productId = product;
    facts.serialNumber = serial;
    return facts;
}

SerialPortFacts Plain(const std::string& device)
{
    SerialPortFacts facts;
    facts.device = device;
    return facts;
}

std::vector<std::string> Names(const std::vector<PortEntry>& entries)
{
    std::vector<std::string> names;
    for (const PortEntry& e : entries)
        names.push_back(e.name);
    return names;
}

// FTDI ports first (those with a by-id name by that name, then the others
// by device), then the rest by device, the simulated board last.
TEST(PortList, FtdiPortsFirstByTheirByIdNamesAndTheSimulatedBoardLast)
{
    const std::string byId = "/dev/serial/by-id";
    const std::vector<ByIdName> names = {
        {"usb-FTDI_FT232R_USB_UART_B7-if00-port0", "/dev/ttyUSB0"},
        {"usb-FTDI_FT232R_USB_UART_A5-if00-port0", "/dev/ttyUSB3"},
        {"usb-Prolific_PL2303-if00-port0", "/dev/ttyUSB1"},
    };
    const std::vector<SerialPortFacts> ports = {
        Plain("/dev/ttyS0"),
        Usb("/dev/ttyUSB1", 0x067b, 0x2303, ""),
        Usb("/dev/ttyUSB0", 0x0403, 0x6001, "B7"),
        Usb("/dev/ttyUSB9", 0x0403, 0x6015, "C1"), // no by-id name
        Usb("/dev/ttyUSB3", 0x0403, 0x6001, "A5"),
        Usb("/dev/ttyACM0", 0x2341, 0x0043, "75830"),
    };
    const std::vector<PortEntry> entries = ListPortEntries(ports, names, byId);
    EXPECT_EQ(Names(entries), (std::vector<std::string>{
                                  byId + "/usb-FTDI_FT232R_USB_UART_A5-if00-port0",
                                  byId + "/usb-FTDI_FT232R_USB_UART_B7-if00-port0",
                                  "/dev/ttyUSB9",
                                  "/dev/ttyACM0",
                                  "/dev/ttyS0",
                                  byId + "/usb-Prolific_PL2303-if00-port0",
                                  "sim",
                              }));
    EXPECT_EQ(entries[0].text, "usb-FTDI_FT232R_USB_UART_A5-if00-port0 (/dev/ttyUSB3, USB "
                               "0403:6001, serial A5)");
    EXPECT_EQ(entries[2].text, "/dev/ttyUSB9, USB 0403:6015, serial C1");
    EXPECT_EQ(entries[4].text, "/dev/ttyS0");
    EXPECT_EQ(entries.back().text, "Simulated board (demo field)");
    const bool ftdi[] = {true, true, true, false, false, false, false};
    const bool stable[] = {true, true, false, false, false, true, true};
    for (std::size_t i = 0; i < entries.size(); ++i) {
        EXPECT_EQ(entries[i].ftdi, ftdi[i]) << entries[i].name;
        EXPECT_EQ(entries[i].stable, stable[i]) << entries[i].name;
    }
    // Nothing plugged in: the simulated board alone.
    EXPECT_EQ(Names(ListPortEntries({}, {}, byId)), std::vector<std::string>{"sim"});
}

TEST(PortList, WhatTheSystemReportsIsShownWithControlsEscaped)
{
    SerialPortFacts port = Usb("/dev/ttyUSB0", 0x0403, 0x6001, "A\x1b[2J");
    port.manufacturer = "FTDI\n";
    const std::vector<PortEntry> entries = ListPortEntries({port}, {}, "/dev/serial/by-id");
    EXPECT_EQ(entries[0].text, "/dev/ttyUSB0, USB 0403:6001 FTDI\\x0A, serial A\\x1B[2J");
}

TEST(PortList, ThePortInUseIsPreselected)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    PtyPair pty;
    ASSERT_TRUE(pty.Ok());
    const std::string folder = dir.path().toStdString();
    // A by-id folder of our own whose one name points at the pseudo-terminal.
    const std::string byId = folder + "/by-id";
    ASSERT_EQ(::mkdir(byId.c_str(), 0700), 0);
    ASSERT_EQ(::symlink(pty.SlavePath().c_str(), (byId + "/usb-FTDI_X_A5-if00-port0").c_str()), 0);
    const std::string otherLink = folder + "/reader-port";
    ASSERT_EQ(::symlink(pty.SlavePath().c_str(), otherLink.c_str()), 0);

    const std::vector<PortEntry> entries =
        ListPortEntries({Plain("/dev/ttyS0"), Usb(pty.SlavePath(), 0x0403, 0x6001, "A5")},
                        ReadByIdFolder(byId), byId);
    ASSERT_EQ(entries.size(), 3u);
    const struct {
        const char* name;
        std::string port;
        int entry;
    } cases[] = {
        {"automatic: the first FTDI port", "", 0},
        {"by its by-id name", byId + "/usb-FTDI_X_A5-if00-port0", 0},
        {"by its device", pty.SlavePath(), 0},
        {"by another link to it", otherLink, 0},
        {"a port without a name", "/dev/ttyS0", 1},
        {"the simulated board", "sim", 2},
        {"a name the list does not hold", folder + "/nothing", -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PreselectedEntry(entries, c.port), c.entry) << c.name;
    EXPECT_EQ(PreselectedEntry(ListPortEntries({}, {}, byId), ""), -1) << "no FTDI port";
    EXPECT_EQ(UsbSerialNumberOf(otherLink, {Usb(pty.SlavePath(), 0x0403, 0x6001, "A5")}), "A5");
}

// --- the unplugged port coming back ------------------------------------

OpenedPortFacts FactsOf(const std::string& name)
{
    struct stat info {};
    EXPECT_EQ(::stat(name.c_str(), &info), 0) << name;
    OpenedPortFacts facts;
    facts.name = name;
    facts.device = info.st_rdev;
    facts.inode = info.st_ino;
    facts.changed = info.st_ctim;
    EXPECT_EQ(::lstat(name.c_str(), &info), 0) << name;
    facts.nameIsLink = S_ISLNK(info.st_mode);
    facts.nameInode = info.st_ino;
    facts.nameChanged = info.st_ctim;
    return facts;
}

class PortReturnTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        folder = dir.path().toStdString();
        link = folder + "/reader-port";
        byId = folder + "/by-id";
        ASSERT_EQ(::mkdir(byId.c_str(), 0700), 0);
        Age(byId);
    }
    // Made anew beside the old one and renamed over it, so the new link is
    // a new inode however fast the file system hands numbers out again.
    void PointLinkAt(const std::string& target)
    {
        const std::string fresh = link + ".new";
        ASSERT_EQ(::symlink(target.c_str(), fresh.c_str()), 0);
        ASSERT_EQ(::rename(fresh.c_str(), link.c_str()), 0);
    }
    // An old change time, so a change made now differs however coarse the
    // file system's clock.
    static void Age(const std::string& path)
    {
        const timespec old[2] = {{946684800, 0}, {946684800, 0}};
        ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), old, 0), 0);
    }
    PortReturn Watch(const OpenedPortFacts& gone)
    {
        return PortReturn(
            gone,
            [this] {
                ++listings;
                return ports;
            },
            byId);
    }

    QTemporaryDir dir;
    std::string folder, link, byId;
    std::vector<SerialPortFacts> ports;
    int listings = 0;
};

TEST_F(PortReturnTest, ALinkPointedAtANewPseudoTerminalIsBack)
{
    auto first = std::make_unique<PtyPair>();
    ASSERT_TRUE(first->Ok());
    PointLinkAt(first->SlavePath());
    PortReturn watch = Watch(FactsOf(link));
    EXPECT_EQ(watch.Look(), "") << "the node that hung up, still there";
    first.reset();
    EXPECT_EQ(watch.Look(), "") << "a dangling link";

    PtyPair second;
    ASSERT_TRUE(second.Ok());
    PointLinkAt(second.SlavePath());
    EXPECT_EQ(watch.Look(), link);
    EXPECT_EQ(watch.Look(), link) << "still back, for an open tried again";
    EXPECT_EQ(listings, 0) << "no USB serial number: the ports are never listed";
}

TEST_F(PortReturnTest, TheSameNodeBackAfterItsNameWasGoneIsBack)
{
    PtyPair pty;
    ASSERT_TRUE(pty.Ok());
    PointLinkAt(pty.SlavePath());
    PortReturn watch = Watch(FactsOf(link));
    ASSERT_EQ(::unlink(link.c_str()), 0);
    EXPECT_EQ(watch.Look(), "");
    PointLinkAt(pty.SlavePath());
    EXPECT_EQ(watch.Look(), link);
}

// A pseudo-terminal's number is handed out again at once: a new one behind
// the old number (the node's change time differs) is someone else's
// terminal, unless the user made the link again.
TEST_F(PortReturnTest, ANewPseudoTerminalBehindTheOldNumberIsNotTheBoard)
{
    PtyPair pty;
    ASSERT_TRUE(pty.Ok());
    PointLinkAt(pty.SlavePath());
    OpenedPortFacts viaLink = FactsOf(link);
    viaLink.changed = {1, 0}; // as if the node were a new one
    PortReturn watchLink = Watch(viaLink);
    EXPECT_EQ(watchLink.Look(), "") << "the link as it was";

    OpenedPortFacts direct = FactsOf(pty.SlavePath());
    direct.changed = {1, 0};
    PortReturn watchDirect = Watch(direct);
    EXPECT_EQ(watchDirect.Look(), "") << "a /dev/pts name itself";

    PointLinkAt(pty.SlavePath());
    EXPECT_EQ(watchLink.Look(), link) << "the link made again";
    EXPECT_EQ(watchDirect.Look(), "");
}

// A USB adapter with a serial number is back under its name only with that
// number; the ports are listed once per new node there, not at every look.
TEST_F(PortReturnTest, AUsbPortIsBackUnderItsNameOnlyWithItsSerialNumber)
{
    PtyPair first, second, third;
    ASSERT_TRUE(first.Ok() && second.Ok() && third.Ok());
    PointLinkAt(first.SlavePath());
    OpenedPortFacts gone = FactsOf(link);
    gone.usbSerial = "A5";
    PortReturn watch = Watch(gone);
    ports = {Usb(second.SlavePath(), 0x0403, 0x6001, "B7")};
    ASSERT_EQ(::unlink(link.c_str()), 0);
    EXPECT_EQ(watch.Look(), "");
    const int before = listings;

    PointLinkAt(second.SlavePath()); // another adapter under the name
    EXPECT_EQ(watch.Look(), "");
    EXPECT_EQ(watch.Look(), "");
    EXPECT_EQ(listings, before + 1) << "one listing for the one new node";

    ports.push_back(Usb(third.SlavePath(), 0x0403, 0x6001, "A5"));
    PointLinkAt(third.SlavePath());
    EXPECT_EQ(watch.Look(), link);
}

TEST_F(PortReturnTest, ANameThatIsNotADeviceIsNotBack)
{
    PtyPair pty;
    ASSERT_TRUE(pty.Ok());
    PointLinkAt(pty.SlavePath());
    PortReturn watch = Watch(FactsOf(link));
    PointLinkAt(folder); // a folder now
    EXPECT_EQ(watch.Look(), "");
    PointLinkAt(byId + "/nothing");
    EXPECT_EQ(watch.Look(), "");
}

// The board back under another name (its old name taken or gone): found by
// its USB serial number, opened by its by-id name; the ports are listed only
// when the by-id folder changed.
TEST_F(PortReturnTest, TheSameSerialNumberUnderAnotherNameIsBack)
{
    auto old = std::make_unique<PtyPair>();
    ASSERT_TRUE(old->Ok());
    OpenedPortFacts gone = FactsOf(old->SlavePath());
    gone.name = folder + "/ttyUSB0"; // opened by a name that is gone for good
    gone.usbSerial = "A5";
    PortReturn watch = Watch(gone);
    ports = {Usb(old->SlavePath(), 0x0403, 0x6001, "A5")};
    EXPECT_EQ(watch.Look(), "") << "the node that hung up is no new port";
    EXPECT_EQ(listings, 1);
    EXPECT_EQ(watch.Look(), "");
    EXPECT_EQ(listings, 1) << "the folder did not change: no listing";

    PtyPair back;
    ASSERT_TRUE(back.Ok());
    ports = {Usb("/dev/ttyS0", 0x0403, 0x6001, "other"),
             Usb(back.SlavePath(), 0x0403, 0x6001, "A5")};
    const std::string byIdName = byId + "/usb-FTDI_X_A5-if00-port0";
    ASSERT_EQ(::symlink(back.SlavePath().c_str(), byIdName.c_str()), 0);
    EXPECT_EQ(watch.Look(), byIdName);
    EXPECT_EQ(listings, 2);
    EXPECT_EQ(watch.Look(), byIdName) << "watched by that name from now on";
}

} // namespace
