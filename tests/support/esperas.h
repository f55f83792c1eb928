#pragma once
// Waits of the tests on what happens outside their thread: a child process
// ending, a file of a folder changing. Each sleeps on the event itself (a
// process descriptor, a folder's change notices); the time given is only
// the bound a hung program reaches, never a pause to let time pass.
#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>

namespace testsupport {

using RelojEspera = std::chrono::steady_clock;

// Milliseconds left until `limite`, for poll (0 once it passed).
int MsHasta(RelojEspera::time_point limite);

// A descriptor that reads ready once the process `pid` (a child not yet
// reaped) ends; -1 when the system gives none. The caller closes it.
int DescriptorFin(pid_t pid);

// Waits (at most `tiempo`) for the child `pid` to end and reaps it: its
// exit status (128 + the signal when one ended it), or nothing when it is
// still running or is no child of this process.
std::optional<int> EsperarFin(pid_t pid, std::chrono::milliseconds tiempo);

// The change notices of one folder (files made, written, closed, moved in
// or out, removed): a test looks at what it waits for, and when it is not
// there yet sleeps until the folder changes. Notices are taken from the
// moment the object is made, so a change between a look and the sleep
// still wakes it.
class VigiaCarpeta {
public:
    explicit VigiaCarpeta(const std::filesystem::path& carpeta);
    ~VigiaCarpeta();
    VigiaCarpeta(const VigiaCarpeta&) = delete;
    VigiaCarpeta& operator=(const VigiaCarpeta&) = delete;

    bool Valida() const { return fd_ >= 0; }
    // Sleeps until the folder changes or the descriptor `otro` (when not
    // -1) reads ready, at most until `limite`; false when the time ran out.
    bool Esperar(RelojEspera::time_point limite, int otro = -1);
    // Looks at `listo` after every change until it holds (true), or until
    // `limite` (false).
    bool Hasta(const std::function<bool()>& listo, RelojEspera::time_point limite);

private:
    int fd_ = -1;
};

}  // namespace testsupport
