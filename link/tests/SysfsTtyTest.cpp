// The device tree read for a character device, over trees laid out as the
// kernel's sysfs ABI documents them (Documentation/ABI/stable/sysfs-devices,
// testing/sysfs-dev: /sys/dev/char/MAJOR:MINOR links into /sys/devices; a USB
// device's idVendor, idProduct and serial attributes) in a private folder.
#include "link/SysfsTty.h"
#include "link/RememberedPortCheck.h"

#include <QTemporaryDir>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

class FakeSysfs {
public:
    FakeSysfs() : root_(dir_.path().toStdString())
    {
        fs::create_directories(root_ / "dev/char");
        fs::create_directories(root_ / "class/tty");
        fs::create_directories(root_ / "class/misc");
        fs::create_directories(root_ / "bus/usb-serial/drivers/ftdi_sio");
        fs::create_directories(root_ / "bus/serial-base/drivers/port");
    }
    std::string Root() const { return root_.string(); }

    // A device folder under devices/ with a dev/char link to it.
    fs::path Node(const std::string& path, const std::string& number, const char* subsystem)
    {
        const fs::path node = root_ / "devices" / path;
        fs::create_directories(node);
        fs::create_directory_symlink(root_ / "class" / subsystem, node / "subsystem");
        fs::create_directory_symlink(node, root_ / "dev/char" / number);
        return node;
    }
    // The tty's device folder bound to a driver.
    void Bind(const fs::path& ttyNode, const fs::path& deviceFolder, const char* driver)
    {
        fs::create_directory_symlink(deviceFolder, ttyNode / "device");
        fs::create_directory_symlink(root_ / "bus" / driver, deviceFolder / "driver");
    }
    void Write(const fs::path& file, const std::string& text) { std::ofstream(file) << text; }
    fs::path Devices() const { return root_ / "devices"; }

private:
    QTemporaryDir dir_;
    fs::path root_;
};

} // namespace

TEST(SysfsTty, TellsSerialPortsFromOtherCharacterDevices)
{
    FakeSysfs sys;
    ASSERT_FALSE(sys.Root().empty());
    // An FT232R (USB 0403:6001) on a USB port: the usb_device, its interface,
    // the usb-serial port and its tty (ttyUSB0 is 188:0).
    const std::string usbDevice = "pci0000:00/0000:00:14.0/usb1/1-2";
    sys.Node(usbDevice, "189:1", "misc");
    sys.Write(sys.Devices() / usbDevice / "idVendor", "0403\n");
    sys.Write(sys.Devices() / usbDevice / "idProduct", "6001\n");
    sys.Write(sys.Devices() / usbDevice / "serial", "A50285BI\n");
    const fs::path usbPort = sys.Devices() / usbDevice / "1-2:1.0/ttyUSB0";
    const fs::path usbTty = sys.Node(usbDevice + "/1-2:1.0/ttyUSB0/tty/ttyUSB0", "188:0", "tty");
    sys.Bind(usbTty, usbPort, "usb-serial/drivers/ftdi_sio");
    // A 16550 UART (ttyS0 is 4:64), bound to its driver.
    const fs::path uart = sys.Devices() / "pnp0/00:00";
    const fs::path uartTty = sys.Node("pnp0/00:00/tty/ttyS0", "4:64", "tty");
    sys.Bind(uartTty, uart, "serial-base/drivers/port");
    // A virtual console (tty1 is 4:1): a tty without a device behind it.
    sys.Node("virtual/tty/tty1", "4:1", "tty");
    // A misc device (tun is 10:200).
    sys.Node("virtual/misc/tun", "10:200", "misc");

    const struct {
        const char* name;
        dev_t device;
        bool known, tty, serialDriver, usb;
        std::uint16_t vendorId, productId;
        const char* serial;
    } cases[] = {
        {"FTDI USB adapter", makedev(188, 0), true, true, true, true, 0x0403, 0x6001, "A50285BI"},
        {"on-board UART", makedev(4, 64), true, true, true, false, 0, 0, ""},
        {"virtual console", makedev(4, 1), true, true, false, false, 0, 0, ""},
        {"misc device", makedev(10, 200), true, false, false, false, 0, 0, ""},
        {"no entry (a pseudo-terminal, 136:3)", makedev(136, 3), false, false, false, false, 0, 0,
         ""},
    };
    for (const auto& c : cases) {
        const SysfsTtyFacts facts = ReadSysfsTty(c.device, sys.Root());
        EXPECT_EQ(facts.known, c.known) << c.name;
        EXPECT_EQ(facts.tty, c.tty) << c.name;
        EXPECT_EQ(facts.serialDriver, c.serialDriver) << c.name;
        EXPECT_EQ(facts.usb, c.usb) << c.name;
        EXPECT_EQ(facts.vendorId, c.vendorId) << c.name;
        EXPECT_EQ(facts.productId, c.productId) << c.name;
        EXPECT_EQ(facts.serialNumber, c.serial) << c.name;
    }
}

TEST(SysfsTty, AUsbDeviceWithoutASerialNumberOrWithGarbledIdsIsReadAsSuch)
{
    FakeSysfs sys;
    const std::string plain = "usb1/1-3";
    sys.Node(plain, "189:2", "misc");
    sys.Write(sys.Devices() / plain / "idVendor", "1a86\n");
    sys.Write(sys.Devices() / plain / "idProduct", "7523\n");
    sys.Node(plain + "/1-3:1.0/ttyUSB1/tty/ttyUSB1", "188:1", "tty");
    const std::string garbled = "usb1/1-4";
    sys.Node(garbled, "189:3", "misc");
    sys.Write(sys.Devices() / garbled / "idVendor", "04030\n");
    sys.Write(sys.Devices() / garbled / "idProduct", "60zz\n");
    sys.Node(garbled + "/1-4:1.0/ttyUSB2/tty/ttyUSB2", "188:2", "tty");

    const SysfsTtyFacts ch340 = ReadSysfsTty(makedev(188, 1), sys.Root());
    EXPECT_TRUE(ch340.usb);
    EXPECT_EQ(ch340.vendorId, 0x1a86);
    EXPECT_EQ(ch340.productId, 0x7523);
    EXPECT_EQ(ch340.serialNumber, "");
    EXPECT_FALSE(ReadSysfsTty(makedev(188, 2), sys.Root()).usb);
}

TEST(RememberedPort, OnlyAByIdNameOfASerialPortOrTheSimulatedBoardIsTaken)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "needs root to make device nodes in a private folder";
    FakeSysfs sys;
    const std::string usbDevice = "usb1/1-2";
    sys.Node(usbDevice, "189:1", "misc");
    sys.Write(sys.Devices() / usbDevice / "idVendor", "0403\n");
    sys.Write(sys.Devices() / usbDevice / "idProduct", "6001\n");
    const fs::path usbPort = sys.Devices() / usbDevice / "1-2:1.0/ttyUSB0";
    const fs::path usbTty = sys.Node(usbDevice + "/1-2:1.0/ttyUSB0/tty/ttyUSB0", "188:0", "tty");
    sys.Bind(usbTty, usbPort, "usb-serial/drivers/ftdi_sio");
    sys.Node("virtual/mem/null", "1:3", "misc");
    sys.Node("virtual/tty/tty1", "4:1", "tty");

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const fs::path devices = dir.path().toStdString() + "/dev";
    const fs::path byId = devices / "serial/by-id";
    fs::create_directories(byId);
    // The nodes a by-id name may lead to, made here (never under /dev).
    ASSERT_EQ(::mknod((devices / "ttyUSB0").c_str(), S_IFCHR | 0600, makedev(188, 0)), 0);
    ASSERT_EQ(::mknod((devices / "null").c_str(), S_IFCHR | 0666, makedev(1, 3)), 0);
    ASSERT_EQ(::mknod((devices / "tty1").c_str(), S_IFCHR | 0600, makedev(4, 1)), 0);
    std::ofstream(devices / "profile") << "echo planted\n";
    const auto link = [&](const char* name, const fs::path& target) {
        fs::create_symlink(target, byId / name);
        return (byId / name).string();
    };
    const std::string board = link("usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0", "../../ttyUSB0");
    const std::string toNull = link("usb-planted-null", devices / "null");
    const std::string toConsole = link("usb-planted-console", devices / "tty1");
    const std::string toFile = link("usb-planted-file", devices / "profile");
    const std::string dangling = link("usb-gone", devices / "ttyUSB9");

    using V = RememberedPortVerdict;
    const struct {
        std::string name;
        V verdict;
    } cases[] = {
        {board, V::Usable},
        {"sim", V::Usable},
        {toNull, V::NotASerialPort},
        {toConsole, V::NotASerialPort},
        {toFile, V::NotASerialPort},
        {dangling, V::Missing},
        {(devices / "ttyUSB0").string(), V::NotARememberedKind},
        {byId.string() + "/../../ttyUSB0", V::NotARememberedKind},
        {byId.string() + "/", V::NotARememberedKind},
        {byId.string() + "/..", V::NotARememberedKind},
        {"/dev/pts/3", V::NotARememberedKind},
        {"", V::NotARememberedKind},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(JudgeRememberedPort(c.name, byId.string(), sys.Root()), c.verdict) << c.name;
    }
}
