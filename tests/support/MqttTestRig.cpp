#include "tests/support/MqttTestRig.h"

#include <mosquitto.h>

#include <arpa/inet.h>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <netinet/in.h>
#include <pwd.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

} // namespace

int MosquittoBroker::FreePort()
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    int port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0
        && ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        port = ntohs(address.sin_port);
    ::close(fd);
    return port;
}

namespace {

bool Accepts(int port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    const bool connected =
        ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return connected;
}

std::string UserName()
{
    const passwd* entry = ::getpwuid(::getuid());
    return entry ? entry->pw_name : std::to_string(::getuid());
}

struct Library {
    Library() { mosquitto_lib_init(); }
};

} // namespace

MosquittoBroker::~MosquittoBroker()
{
    Stop();
}

std::string MosquittoBroker::ProgramPath()
{
    for (const char* path : {"/usr/sbin/mosquitto", "/usr/bin/mosquitto"}) {
        if (::access(path, X_OK) == 0)
            return path;
    }
    return {};
}

bool MosquittoBroker::Spawn()
{
    const std::string config = folder_ + "/mosquitto.conf";
    std::ofstream(config) << "listener " << port_ << " 127.0.0.1\n"
                          << access_
                          // The subscriber's session outlives a restart;
                          // the data stays in the private folder.
                          << "persistence true\n"
                          << "persistence_location " << folder_ << "/\n"
                          << "log_dest file " << folder_
                          << "/mosquitto.log\n"
                          // Started by root it would become the user
                          // mosquitto, who may not write the private folder.
                          << "user " << UserName() << "\n";
    ChildSetup quiet;
    quiet.in = ChildStream::Inherited;
    quiet.out = ChildStream::Null;
    quiet.err = ChildStream::Null;
    if (!broker_.Start(ProgramPath(), {"-c", config}, quiet))
        return false;
    const auto until = Clock::now() + std::chrono::seconds(20);
    while (Clock::now() < until) {
        if (Accepts(port_))
            return true;
        if (broker_.Ended()) // the port was taken
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

bool MosquittoBroker::Start(const std::string& folder)
{
    folder_ = folder;
    // Another program may take the port between our look and the broker's
    // bind: then try another one.
    for (int attempt = 0; attempt < 5; ++attempt) {
        port_ = FreePort();
        if (port_ != 0 && Spawn())
            return true;
        Stop();
    }
    return false;
}

void MosquittoBroker::Stop()
{
    if (!broker_.Running())
        return;
    broker_.Signal(SIGTERM);
    broker_.Wait(60000);
}

bool MosquittoBroker::StartOn(const std::string& folder, int port)
{
    folder_ = folder;
    port_ = port;
    return Spawn();
}

bool MosquittoBroker::Restart()
{
    Stop();
    // The port was the broker's a moment ago; a restart may need a few tries.
    const auto until = Clock::now() + std::chrono::seconds(20);
    while (Clock::now() < until) {
        if (Spawn())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
}

MqttSubscriber::~MqttSubscriber()
{
    if (client_) {
        mosquitto_disconnect(client_);
        mosquitto_loop_stop(client_, true);
        mosquitto_destroy(client_);
    }
}

bool MqttSubscriber::Start(int port, const std::string& clientId, const std::string& filter)
{
    static Library library;
    filter_ = filter;
    client_ = mosquitto_new(clientId.c_str(), false, this);
    if (!client_)
        return false;
    mosquitto_connect_callback_set(client_, &MqttSubscriber::OnConnect);
    mosquitto_subscribe_callback_set(client_, &MqttSubscriber::OnSubscribe);
    mosquitto_message_callback_set(client_, &MqttSubscriber::OnMessage);
    mosquitto_reconnect_delay_set(client_, 1, 1, false);
    if (mosquitto_connect(client_, "127.0.0.1", port, 30) != MOSQ_ERR_SUCCESS
        || mosquitto_loop_start(client_) != MOSQ_ERR_SUCCESS)
        return false;
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, std::chrono::seconds(20), [this] { return subscribed_; });
}

void MqttSubscriber::OnConnect(mosquitto* client, void* self, int rc)
{
    auto* subscriber = static_cast<MqttSubscriber*>(self);
    if (rc == 0)
        mosquitto_subscribe(client, nullptr, subscriber->filter_.c_str(), 1);
}

void MqttSubscriber::OnSubscribe(mosquitto*, void* self, int, int, const int*)
{
    auto* subscriber = static_cast<MqttSubscriber*>(self);
    std::lock_guard lock(subscriber->mutex_);
    subscriber->subscribed_ = true;
    subscriber->changed_.notify_all();
}

void MqttSubscriber::OnMessage(mosquitto*, void* self, const mosquitto_message* message)
{
    auto* subscriber = static_cast<MqttSubscriber*>(self);
    std::lock_guard lock(subscriber->mutex_);
    subscriber->messages_.push_back({message->topic,
                                     std::string(static_cast<const char*>(message->payload),
                                                 static_cast<std::size_t>(message->payloadlen)),
                                     message->retain});
    subscriber->changed_.notify_all();
}

bool MqttSubscriber::WaitFor(const std::function<bool(const std::vector<ReceivedMessage>&)>& done,
                             int timeoutMs)
{
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                             [&] { return done(messages_); });
}

std::vector<ReceivedMessage> MqttSubscriber::Messages()
{
    std::lock_guard lock(mutex_);
    return messages_;
}
