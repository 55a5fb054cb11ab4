#include "cli/ReaderConnection.h"

#include "cli/TraceDevice.h"

ReaderConnection::ReaderConnection(const std::string& port,
                                   std::chrono::steady_clock::time_point start,
                                   std::function<void(const std::string&)> trace)
    : port_(port), device_(port, PortRemedy::CommandLine)
{
    FtDevice* linked = &device_.Chosen();
    if (trace) {
        trace_ = std::make_unique<TraceDevice>(device_.Chosen(), start, std::move(trace));
        linked = trace_.get();
    }
    link_ = std::make_unique<UsbLink>(*linked);
    link_->SetPortDescription(&device_.Chosen());
    reader_ = std::make_unique<ReaderCommands>(*link_);
}

ReaderConnection::~ReaderConnection()
{
    Close();
}

bool ReaderConnection::Open(std::string& why)
{
    const FtStatus status = link_->OpenLink();
    open_ = status == FtOk;
    if (!open_) {
        why = device_.Chosen().OpenFailure();
        if (why.empty())
            why = "the port did not open (device status " + std::to_string(status) + ")";
    }
    return open_;
}

void ReaderConnection::Close()
{
    if (open_)
        link_->CloseLink();
    open_ = false;
}

bool ReaderConnection::HungUp()
{
    return device_.Chosen().HungUp();
}

void ReaderConnection::LoseBoard()
{
    const BoardIdentity lost = Identity();
    Close();
    lost_.reset();
    if (lost.Known())
        lost_ = std::make_unique<PortReturn>(lost.WatchForReturn());
}

bool ReaderConnection::BoardBack(std::string& why)
{
    if (lost_) {
        const std::string name = lost_->Look();
        if (name.empty())
            return false;
        // Back under another name (by its USB serial number): opened by that.
        device_.Chosen().ChoosePort(name);
    }
    if (!Open(why))
        return false;
    lost_.reset();
    return true;
}

std::string ReaderConnection::PortName() const
{
    if (port_ == "sim")
        return "sim";
    const std::string opened = device_.Chosen().OpenedPort();
    return opened.empty() ? port_ : opened;
}

std::string ReaderConnection::BoardLabel() const
{
    const BoardIdentity identity = Identity();
    return identity.Known() ? identity.Label() : PortName();
}

std::string ReaderConnection::ReaderId() const
{
    const std::string name = PortName();
    const std::size_t slash = name.find_last_of('/');
    return slash == std::string::npos ? name : name.substr(slash + 1);
}
