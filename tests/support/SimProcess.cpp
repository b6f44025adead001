/*
 * Runs simmarketd from the build folder as a child process and waits until the child has written
 * the file of its listening ports. After that it hands out the addresses and gives HTTP access to
 * the admin interface. Start is the only place that forks. Stop and Kill end the child and set the
 * pid to -1, so later calls and the destructor do nothing more to it. The destructor also removes
 * the scratch folder and the files Start may have written there.
 */
#include "SimProcess.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <httplib.h>
#include <sstream>
#include <stdexcept>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

constexpr auto kReadyLimit = std::chrono::seconds(15);

std::string BuildDir()
{
    // Falls back to the working folder when TESSRIN_BUILD_DIR is unset.
    const char* dir = std::getenv("TESSRIN_BUILD_DIR");
    return dir ? dir : ".";
}

httplib::Client AdminClient(int port)
{
    // A fresh client is made for each request, with 5-second connect and 10-second read limits, so
    // a hung market makes the request fail instead of blocking the test.
    httplib::Client client("127.0.0.1", port);
    client.set_connection_timeout(5);
    client.set_read_timeout(10);
    return client;
}

} // namespace

SimProcess::SimProcess() : SimProcess(Options()) {}

SimProcess::SimProcess(const std::string& extraArgs)
{
    Options options;
    options.extraArgs = extraArgs;
    Start(options);
}

SimProcess::SimProcess(const Options& options)
{
    Start(options);
}

void SimProcess::Start(const Options& options)
{
    // mkdtemp rewrites the XXXXXX in place, so the array must be writable; it then holds the
    // folder path.
    char pattern[] = "/tmp/simmarket-test-XXXXXX";
    if(!mkdtemp(pattern))
        throw std::runtime_error("mkdtemp failed");
    m_dir = pattern;
    const std::string portsFile = m_dir + "/ports.json";
    const std::string program = BuildDir() + "/bin/simmarketd";

    std::vector<std::string> args = {program, "--ports-file", portsFile, "--seed",
                                     std::to_string(options.seed)};
    // A named scenario file wins; an inline scenario is written to the scratch folder only when no
    // file was named.
    std::string scenarioFile = options.scenarioFile;
    if(scenarioFile.empty() && !options.scenario.is_null()) {
        scenarioFile = m_dir + "/scenario.json";
        std::ofstream(scenarioFile) << options.scenario.dump(2);
    }
    if(!scenarioFile.empty()) {
        args.push_back("--scenario");
        args.push_back(scenarioFile);
    }
    // The extra arguments are split on whitespace, so no single argument can contain a space.
    std::istringstream extra(options.extraArgs);
    for(std::string word; extra >> word;)
        args.push_back(word);
    // The parent's pid is read before the fork so the child can compare it below.
    const pid_t parent = getpid();
    m_pid = fork();
    if(m_pid == 0) {
        // A test program that dies (a sanitizer's abort) takes its market
        // with it; else the market keeps the test's output open and the
        // runner waits for it until the time-out.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        // If the parent died before prctl took effect, the child has already been reparented and
        // would never get the signal, so it exits at once.
        if(getppid() != parent)
            _exit(127);
        std::vector<char*> argv;
        for(auto& arg : args)
            argv.push_back(arg.data());
        argv.push_back(nullptr);
        // Keep the test's output clean: the ready line goes to /dev/null.
        const int null = open("/dev/null", O_WRONLY);
        if(null >= 0)
            dup2(null, STDOUT_FILENO);
        // execv returns only on failure; the child then leaves through _exit with 127 and skips
        // the parent's cleanup.
        execv(program.c_str(), argv.data());
        _exit(127);
    }
    const auto deadline = std::chrono::steady_clock::now() + kReadyLimit;
    while(std::chrono::steady_clock::now() < deadline) {
        std::ifstream in(portsFile);
        // The file is written whole once every port listens.
        const auto ports = in ? nlohmann::json::parse(in, nullptr, false) : nlohmann::json();
        if(ports.is_object()) {
            // The file must hold two trade ports, an md port and an http port; a missing key makes
            // at() throw.
            m_trade[0] = ports.at("trade").at(0).get<int>();
            m_trade[1] = ports.at("trade").at(1).get<int>();
            m_md = ports.at("md").get<int>();
            m_http = ports.at("http").get<int>();
            return;
        }
        int status = 0;
        // A child that has already exited will never write the file, so start-up fails at once
        // instead of waiting out the 15 seconds.
        if(waitpid(m_pid, &status, WNOHANG) == m_pid) {
            m_pid = -1;
            throw std::runtime_error("simmarketd exited at start");
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // The child is stopped before the throw, because a constructor that throws never runs the
    // destructor.
    Stop();
    throw std::runtime_error("simmarketd not ready in time");
}

SimProcess::~SimProcess()
{
    Stop();
    std::remove((m_dir + "/ports.json").c_str());
    std::remove((m_dir + "/scenario.json").c_str());
    rmdir(m_dir.c_str());
}

std::string SimProcess::TradeAddress(int index) const
{
    // index is not checked; only 0 and 1 hold ports.
    return "127.0.0.1:" + std::to_string(m_trade[index]);
}

std::string SimProcess::MdAddress() const
{
    return "127.0.0.1:" + std::to_string(m_md);
}

std::string SimProcess::HttpBase() const
{
    return "http://127.0.0.1:" + std::to_string(m_http);
}

// Returns -1 when no HTTP answer came (refused or timed out), else the HTTP status. The body is
// stored only when `response` is given.
int SimProcess::Post(const std::string& pathAndQuery, const std::string& body, std::string* response) const
{
    auto client = AdminClient(m_http);
    auto result = client.Post(pathAndQuery.c_str(), body, "application/octet-stream");
    if(!result)
        return -1;
    if(response)
        *response = result->body;
    return result->status;
}

std::string SimProcess::Get(const std::string& path) const
{
    // Returns the body whatever the status, and an empty string when no answer came.
    std::string body;
    Get(path, &body);
    return body;
}

int SimProcess::Get(const std::string& path, std::string* response) const
{
    auto client = AdminClient(m_http);
    auto result = client.Get(path.c_str());
    if(!result)
        return -1;
    if(response)
        *response = result->body;
    return result->status;
}

nlohmann::json SimProcess::State() const
{
    std::string body;
    // A failed request or a non-200 status gives a discarded value, the same as an unparsable
    // body, so callers check is_object().
    if(Get("/admin/state", &body) != 200)
        return nlohmann::json(nlohmann::json::value_t::discarded);
    return nlohmann::json::parse(body, nullptr, false);
}

// Returns true with no child running, or when the child exits with status 0 before timeoutMs.
// Otherwise the child is killed and reaped, and false is returned.
bool SimProcess::Stop(int timeoutMs)
{
    if(m_pid <= 0)
        return true;
    kill(m_pid, SIGTERM);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while(std::chrono::steady_clock::now() < deadline) {
        int status = 0;
        if(waitpid(m_pid, &status, WNOHANG) == m_pid) {
            m_pid = -1;
            return WIFEXITED(status) && WEXITSTATUS(status) == 0;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    kill(m_pid, SIGKILL);
    waitpid(m_pid, nullptr, 0);
    m_pid = -1;
    return false;
}

void SimProcess::Kill()
{
    if(m_pid <= 0)
        return;
    // Unlike Stop, no grace period is given; waitpid reaps the child so no zombie is left.
    kill(m_pid, SIGKILL);
    waitpid(m_pid, nullptr, 0);
    m_pid = -1;
}
