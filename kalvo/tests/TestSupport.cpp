// The harness for every platform: an idle child process, and filling a disk.
#include "TestSupport.h"

#include <cerrno>
#include <cstdio>
#include <stdexcept>
#include <string>

#ifdef _WIN32
#include <windows.h>
#else
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>
#endif

#ifdef _WIN32

std::uint32_t ThisProcessNumber()
{
    return ::GetCurrentProcessId();
}

IdleChild::IdleChild()
{
    // This test program itself, suspended before it runs anything.
    wchar_t self[MAX_PATH];
    if (::GetModuleFileNameW(nullptr, self, MAX_PATH) == 0)
        throw std::runtime_error("cannot name this program");
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION child{};
    if (!::CreateProcessW(self, nullptr, nullptr, nullptr, FALSE, CREATE_SUSPENDED, nullptr, nullptr, &startup, &child))
        throw std::runtime_error("cannot start a child process");
    ::CloseHandle(child.hThread);
    m_handle = child.hProcess;
    m_number = child.dwProcessId;
    m_running = true;
}

void IdleChild::End()
{
    if (!m_running)
        return;
    m_running = false;
    ::TerminateProcess(m_handle, 0);
    ::WaitForSingleObject(m_handle, INFINITE);
    // The number is free again once no handle holds the process.
    ::CloseHandle(m_handle);
    m_handle = nullptr;
}

#else

std::uint32_t ThisProcessNumber()
{
    return static_cast<std::uint32_t>(::getpid());
}

IdleChild::IdleChild()
{
    const pid_t child = ::fork();
    if (child < 0)
        throw std::runtime_error("cannot fork");
    if (child == 0) {
        for (;;)
            ::pause();
    }
    m_number = static_cast<std::uint32_t>(child);
    m_running = true;
}

void IdleChild::End()
{
    if (!m_running)
        return;
    m_running = false;
    const auto child = static_cast<pid_t>(m_number);
    ::kill(child, SIGKILL);
    // Reaped: until then the number still names a (zombie) process.
    ::waitpid(child, nullptr, 0);
}

#endif

DiskFill FillDisk(const std::filesystem::path& filler, std::uintmax_t most)
{
    DiskFill fill;
    std::FILE* out = std::fopen(filler.string().c_str(), "wb");
    if (!out) {
        fill.error = errno;
        return fill;
    }
    // Unbuffered, so that every write reaches the disk as it is made.
    std::setvbuf(out, nullptr, _IONBF, 0);
    const std::string block(4096, 'x');
    for (const std::size_t size : {block.size(), std::size_t{1}}) {
        while (fill.bytes <= most) {
            errno = 0;
            const std::size_t written = std::fwrite(block.data(), 1, size, out);
            fill.bytes += written;
            if (written < size) {
                fill.error = errno;
                break;
            }
        }
        std::clearerr(out);
    }
    std::fclose(out);
    return fill;
}
