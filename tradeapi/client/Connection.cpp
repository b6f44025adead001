/*
 * Runs one TCP link to a trade server on a private io thread. Public calls only post jobs to that
 * thread, so m_state, the queues and the timers are touched there alone. A link goes Idle, then
 * Connecting (or Waiting, then Connecting), then Connected, and back to Idle. While connected,
 * reads feed a FrameReader whose frames go to the listener, and queued frames are written one at a
 * time. A timer watches for silence, heartbeat due times and an awaited answer. m_generation is
 * bumped by every new attempt, close or failure, and each callback captures it, so handlers of an
 * ended attempt return without acting.
 */
#include "Connection.h"

#include "LinkTimes.h"
#include "WireCodes.h"
#include "tradeapi/TradeApi.h"

#include <algorithm>
#include <cstring>

namespace tradeapi::client {

namespace asio = boost::asio;
using asio::ip::tcp;
using Clock = std::chrono::steady_clock;

bool SplitAddress(const std::string& address, std::string& host, std::string& port)
{
    std::string rest = address;
    const auto scheme = rest.find("://");
    if(scheme != std::string::npos)
        rest = rest.substr(scheme + 3);
    while(!rest.empty() && rest.back() == '/')
        rest.pop_back();
    const auto colon = rest.rfind(':');
    if(colon == std::string::npos || colon == 0 || colon + 1 == rest.size())
        return false;
    host = rest.substr(0, colon);
    port = rest.substr(colon + 1);
    if(host.size() > 2 && host.front() == '[' && host.back() == ']')
        host = host.substr(1, host.size() - 2);
    for(char c : port)
        if(c < '0' || c > '9')
            return false;
    // The five-digit limit keeps stoi within int before the range test, so "99999" reaches the
    // test and fails it.
    return port.size() <= 5 && std::stoi(port) > 0 && std::stoi(port) < 65536;
}

Connection::Connection(ConnectionListener& listener)
    : m_listener(listener), m_work(asio::make_work_guard(m_io)), m_resolver(m_io), m_socket(m_io),
      m_timer(m_io), m_linkTimer(m_io)
{
    // The work guard keeps run() from returning while no job is queued, so jobs posted later still
    // execute.
    m_thread = std::thread([this] { m_io.run(); });
}

Connection::~Connection()
{
    Stop();
}

void Connection::Stop()
{
    m_connected = false;
    m_work.reset();
    m_io.stop();
    // From the io thread itself, as when a listener callback ends the connection, joining would
    // wait on its own thread forever.
    if(m_thread.joinable() && m_thread.get_id() != std::this_thread::get_id())
        m_thread.join();
}

void Connection::Connect(const std::string& address)
{
    // Ends a live link (OnLinkDown) or a pending attempt (OnLinkFailed) before starting again at
    // the new address.
    asio::post(m_io, [this, address] {
        m_address = address;
        if(m_state == State::Connected)
            CloseLink(kDisconnectByClient);
        else if(m_state != State::Idle)
            CancelAttempt();
        StartConnecting();
    });
}

void Connection::SetAddress(const std::string& address)
{
    // Only stored; it is used by the next StartConnecting.
    asio::post(m_io, [this, address] { m_address = address; });
}

void Connection::ReConnect(int delayMs)
{
    asio::post(m_io, [this, delayMs] {
        if(m_state == State::Connected)
            CloseLink(kDisconnectByClient);
        else if(m_state != State::Idle)
            CancelAttempt();
        m_state = State::Waiting;
        // A Connect, Disconnect or ReConnect that comes before the delay ends bumps the
        // generation, so this wait ends without connecting; a negative delay counts as 0.
        const unsigned generation = ++m_generation;
        m_timer.expires_after(std::chrono::milliseconds(delayMs > 0 ? delayMs : 0));
        m_timer.async_wait([this, generation](const boost::system::error_code& ec) {
            if(ec || generation != m_generation)
                return;
            StartConnecting();
        });
    });
}

void Connection::Disconnect()
{
    asio::post(m_io, [this] {
        if(m_state == State::Connected)
            CloseLink(kDisconnectByClient);
        else if(m_state != State::Idle)
            CancelAttempt();
    });
}

bool Connection::Send(std::vector<uint8_t> frame, bool awaitAnswer)
{
    // Checked on the caller's thread. A link that drops before the posted job runs makes the job
    // drop the frame, although true was returned.
    if(!m_connected)
        return false;
    asio::post(m_io, [this, awaitAnswer, frame = std::move(frame)]() mutable {
        if(m_state != State::Connected)
            return;
        // Only one answer is awaited at a time, and a later awaited frame replaces the earlier id.
        // A frame back with that requestId clears it in StartRead; otherwise CheckLink closes the
        // link at the deadline.
        if(awaitAnswer && frame.size() >= sizeof(wire::FrameHeader)) {
            wire::FrameHeader header;
            std::memcpy(&header, frame.data(), sizeof header);
            m_awaitedRequestId = header.requestId;
            m_answerDeadline = Clock::now() + std::chrono::milliseconds(wire::kLoginAnswerLimitMs);
        }
        Queue(std::move(frame));
    });
    return true;
}

void Connection::Queue(std::vector<uint8_t> frame)
{
    // The heartbeat clock counts from queueing, not from the end of the write.
    m_lastSent = Clock::now();
    m_writeQueue.push_back(std::move(frame));
    // A write is started only when the queue was empty; otherwise the running write's completion
    // starts the next one, so one async_write is in flight at a time.
    if(m_writeQueue.size() == 1)
        StartWrite(m_generation);
}

void Connection::StartLinkCheck(unsigned generation)
{
    // Woken when the first of the link's times falls due rather than on a
    // fixed beat: an idle link wakes for its heartbeats alone. A time moved
    // later since (a frame sent or received) finds nothing due and waits on.
    auto due = std::min(m_lastReceived + std::chrono::milliseconds(wire::kSilenceLimitMs),
                        m_lastSent + std::chrono::milliseconds(wire::kHeartbeatIntervalMs));
    // A deadline set after the timer was armed is still seen: the earlier wake finds nothing due
    // and re-arms with the new minimum.
    if(m_awaitedRequestId != 0)
        due = std::min(due, m_answerDeadline);
    m_linkTimer.expires_at(due);
    m_linkTimer.async_wait([this, generation](const boost::system::error_code& ec) {
        if(ec || generation != m_generation)
            return;
        // CheckLink may close the link and bump the generation, and then the timer is not
        // re-armed.
        CheckLink();
        if(generation == m_generation)
            StartLinkCheck(generation);
    });
}

void Connection::CheckLink()
{
    const auto now = Clock::now();
    // Silence is tested before the answer deadline, and both before the heartbeat, so a dead link
    // is closed rather than sent a heartbeat.
    if(now - m_lastReceived >= std::chrono::milliseconds(wire::kSilenceLimitMs)) {
        CloseLink(kDisconnectSilent);
        return;
    }
    if(m_awaitedRequestId != 0 && now >= m_answerDeadline) {
        CloseLink(kDisconnectLoginTimeout);
        return;
    }
    if(now - m_lastSent >= std::chrono::milliseconds(wire::kHeartbeatIntervalMs))
        Queue(wire::EncodeFrame(wire::kCtlHeartbeat, 0, 0, nullptr, 0));
}

void Connection::StartConnecting()
{
    m_state = State::Connecting;
    const unsigned generation = ++m_generation;
    std::string host, port;
    if(!SplitAddress(m_address, host, port)) {
        FinishAttempt(kConnectBadAddress, "bad address: " + m_address);
        return;
    }
    m_resolver.async_resolve(
        host, port,
        [this, generation](const boost::system::error_code& ec, tcp::resolver::results_type results) {
            if(generation != m_generation)
                return;
            if(ec) {
                FinishAttempt(ec.value(), ec.message());
                return;
            }
            asio::async_connect(
                m_socket, results,
                [this, generation](const boost::system::error_code& ec2, const tcp::endpoint&) {
                    if(generation != m_generation)
                        return;
                    if(ec2) {
                        boost::system::error_code ignored;
                        m_socket.close(ignored);
                        FinishAttempt(ec2.value(), ec2.message());
                        return;
                    }
                    boost::system::error_code ignored;
                    // Frames are small and sent at once, so Nagle's delay is turned off.
                    m_socket.set_option(tcp::no_delay(true), ignored);
                    m_state = State::Connected;
                    // A fresh reader drops any partial frame of the last link, and the times are
                    // reset so silence and heartbeats count from the connect.
                    m_reader = wire::FrameReader();
                    m_lastSent = m_lastReceived = Clock::now();
                    m_awaitedRequestId = 0;
                    m_connected = true;
                    m_listener.OnLinkUp();
                    if(generation != m_generation)
                        return; // the listener ended the link at once
                    StartRead(generation);
                    StartLinkCheck(generation);
                });
        });
}

void Connection::FinishAttempt(int error, const std::string& text)
{
    // Bumping the generation makes the failed attempt's later handlers return unseen.
    ++m_generation;
    m_state = State::Idle;
    m_listener.OnLinkFailed(error, text);
}

void Connection::CancelAttempt()
{
    // Covers every pending stage (delay timer, resolve, connect); their aborted handlers meet the
    // new generation and return.
    m_timer.cancel();
    m_resolver.cancel();
    boost::system::error_code ignored;
    m_socket.close(ignored);
    FinishAttempt(kConnectCancelled, "connection attempt cancelled");
}

void Connection::CloseLink(int reason)
{
    // The bump comes first, so read, write and timer handlers that finish with errors after the
    // socket closes do not close the link a second time.
    ++m_generation;
    m_connected = false;
    m_state = State::Idle;
    m_writeQueue.clear();
    m_awaitedRequestId = 0;
    m_linkTimer.cancel();
    boost::system::error_code ignored;
    m_socket.shutdown(tcp::socket::shutdown_both, ignored);
    m_socket.close(ignored);
    m_listener.OnLinkDown(reason);
}

void Connection::StartRead(unsigned generation)
{
    m_socket.async_read_some(
        asio::buffer(m_readBuffer), [this, generation](const boost::system::error_code& ec, std::size_t n) {
            if(generation != m_generation)
                return;
            if(ec) {
                // Only end-of-file counts as the peer's close; any other error is an I/O fault.
                CloseLink(ec == asio::error::eof ? kDisconnectByPeer : kDisconnectIoError);
                return;
            }
            m_lastReceived = Clock::now();
            m_reader.Append(m_readBuffer.data(), n);
            wire::Frame frame;
            while(m_reader.Next(frame)) {
                // Heartbeats have already renewed m_lastReceived and are not passed to the
                // listener.
                if(frame.header.code == wire::kCtlHeartbeat)
                    continue;
                if(m_awaitedRequestId != 0 && frame.header.requestId == m_awaitedRequestId)
                    m_awaitedRequestId = 0;
                if(!m_listener.OnFrame(frame)) {
                    CloseLink(kDisconnectBadFrame);
                    return;
                }
                // The listener may have closed or reconnected inside OnFrame, and then no frame of
                // the old link may be handled.
                if(generation != m_generation)
                    return;
            }
            if(!m_reader.Error().empty()) {
                CloseLink(kDisconnectBadFrame);
                return;
            }
            StartRead(generation);
        });
}

void Connection::StartWrite(unsigned generation)
{
    // The front frame stays queued until its write completes, so the buffer given here stays
    // valid.
    asio::async_write(m_socket, asio::buffer(m_writeQueue.front()),
                      [this, generation](const boost::system::error_code& ec, std::size_t) {
                          if(generation != m_generation)
                              return;
                          if(ec) {
                              CloseLink(kDisconnectIoError);
                              return;
                          }
                          m_writeQueue.pop_front();
                          if(!m_writeQueue.empty())
                              StartWrite(generation);
                      });
}

} // namespace tradeapi::client
