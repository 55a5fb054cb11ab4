#include "cli/ReaderConnection.h"

#include "cli/TraceDevice.h"
#include "sim/DemoField.h"

ReaderConnection::ReaderConnection(const std::string& port,
                                   std::chrono::steady_clock::time_point start,
                                   std::function<void(const std::string&)> trace)
    : port_(port), device_(simulated_, port)
{
    sim::PlaceDemoField(simulated_.Board());
    FtDevice* linked = &device_;
    if (trace) {
        trace_ = std::make_unique<TraceDevice>(device_, start, std::move(trace));
        linked = trace_.get();
    }
    link_ = std::make_unique<UsbLink>(*linked);
    link_->SetPortDescription(&device_);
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
        why = device_.OpenFailure();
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
    return device_.HungUp();
}

std::string ReaderConnection::PortName() const
{
    if (port_ == "sim")
        return "sim";
    const std::string opened = device_.OpenedPort();
    return opened.empty() ? port_ : opened;
}

std::string ReaderConnection::ReaderId() const
{
    const std::string name = PortName();
    const std::size_t slash = name.find_last_of('/');
    return slash == std::string::npos ? name : name.substr(slash + 1);
}
