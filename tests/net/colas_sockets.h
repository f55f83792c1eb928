#pragma once
// What the system holds in this process's sockets: for each socket the
// process has open, the bytes queued to send (not yet taken by the other
// end) and to read (not yet read here; for a datagram socket, the next
// datagram's size). A listening socket shows none: a connection it queues
// shows as a socket of its own once taken. Asked of the system directly, so
// a test can tell what a socket holds without reading it; and a wait, on
// the markers of a barrier, until what the process sent has landed.
#include <dirent.h>
#include <fcntl.h>
#include <linux/sock_diag.h>
#include <netinet/in.h>
#include <poll.h>
#include <pthread.h>
#include <sched.h>
#include <linux/sockios.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <future>
#include <iterator>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace red {

// (descriptor, inode of the socket) -> (queued to send, queued to read).
using ColasSockets = std::map<std::pair<int, uint64_t>, std::pair<int, int>>;

// The process's sockets: descriptor and inode. The descriptors are read
// from the names in /proc, not by trying every number: another thread may
// be opening one. Each is asked what it is by its descriptor: a look-up of
// its name in /proc for each of them, after every round of the network,
// was most of the kernel's time of a network test. The folder stays open
// and is read again from its start into a buffer of its own: opendir took
// a fresh block of 32 KB at each listing, which the address checker holds
// back once freed, so that every wait for a landing faulted in new pages
// (a third of a stall test's CPU).
// Written into `r` (its room kept by a caller that lists often).
inline void DescriptoresSockets(std::vector<std::pair<int, uint64_t>>& r) {
    static std::mutex cerrojo;
    static const int carpeta = ::open("/proc/self/fd", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    alignas(dirent64) static char bloque[1 << 14];
    r.clear();
    if (carpeta < 0) return;
    std::lock_guard<std::mutex> bloqueo(cerrojo);
    if (::lseek(carpeta, 0, SEEK_SET) != 0) return;
    for (ssize_t leidos; (leidos = ::getdents64(carpeta, bloque, sizeof bloque)) > 0;) {
        for (ssize_t en = 0; en < leidos;) {
            const auto* e = reinterpret_cast<const dirent64*>(bloque + en);
            en += e->d_reclen;
            if (e->d_name[0] < '0' || e->d_name[0] > '9') continue;
            const int fd = std::atoi(e->d_name);
            struct stat st;
            if (fd == carpeta || ::fstat(fd, &st) != 0 || !S_ISSOCK(st.st_mode)) continue;
            r.push_back({fd, static_cast<uint64_t>(st.st_ino)});
        }
    }
}
inline std::vector<std::pair<int, uint64_t>> DescriptoresSockets() {
    std::vector<std::pair<int, uint64_t>> r;
    DescriptoresSockets(r);
    return r;
}

inline ColasSockets LeerColasSockets() {
    ColasSockets r;
    for (const auto& socket : DescriptoresSockets()) {
        int envio = 0, lectura = 0;
        if (::ioctl(socket.first, SIOCOUTQ, &envio) != 0) envio = 0;
        if (::ioctl(socket.first, SIOCINQ, &lectura) != 0) lectura = 0;
        r[socket] = {envio, lectura};
    }
    return r;
}

// Each processor's count of packets it has delivered, and of those queued
// for it to deliver, as the system tells them (by processor number).
struct CuentaProcesador {
    uint32_t entregados = 0, enCola = 0;
};
// The file stays open, read whole again from its start at each crossing,
// into the same table (the processors stay): under the address checker
// every block taken anew at each crossing is fresh memory to fault in.
inline const std::map<int, CuentaProcesador>& CuentasProcesadores() {
    thread_local std::map<int, CuentaProcesador> r;
    static const int fd = ::open("/proc/net/softnet_stat", O_RDONLY | O_CLOEXEC);
    thread_local std::vector<char> texto(1 << 16);
    if (fd < 0) return r;
    const ssize_t leidos = ::pread(fd, texto.data(), texto.size() - 1, 0);
    if (leidos <= 0) return r;
    texto[static_cast<size_t>(leidos)] = 0;
    char* linea = texto.data();
    for (int orden = 0; *linea; ++orden) {
        char* fin = std::strchr(linea, '\n');
        if (fin) *fin = 0;
        // Columns: the first, delivered; the twelfth, queued; the
        // thirteenth, the processor (where the system gives it).
        unsigned long campos[13] = {};
        char* p = linea;
        int n = 0;
        for (; n < 13; ++n) {
            char* tras = nullptr;
            campos[n] = std::strtoul(p, &tras, 16);
            if (tras == p) break;
            p = tras;
        }
        const int cpu = n == 13 ? static_cast<int>(campos[12]) : orden;
        r[cpu] = {static_cast<uint32_t>(campos[0]), n >= 12 ? static_cast<uint32_t>(campos[11]) : 1u};
        if (!fin) break;
        linea = fin + 1;
    }
    return r;
}

// A packet sent on loopback waits in the queue of the processor that sent
// it until that processor delivers it, in order, into the socket it goes
// to (the sender itself, or the system's thread for that processor when
// the sender left it). A marker sent from a processor has therefore come
// only once everything queued there before it has landed: crossing the
// barrier sends one from each processor this process runs on, by a thread
// of its own held to that processor, and sleeps until all come. A
// processor that has delivered nothing since its last marker and holds
// nothing queued has nothing on its way: it sends none.
class Barrera {
public:
    // The process's one barrier; its threads live as long as the process.
    static Barrera& Una() {
        static Barrera* una = new Barrera;
        return *una;
    }
    // False when the markers did not all come by `fin` (a system that
    // stopped delivering).
    bool Cruzar(std::chrono::steady_clock::time_point fin) {
        const std::map<int, CuentaProcesador>& cuentas = CuentasProcesadores();
        uint64_t ronda;
        // Only the threads asked are woken: each woken is a switch of its
        // processor and back (a busy program's turn in between on a loaded
        // one), and any thread of this process preempts what runs there.
        std::vector<Marcador*> avisar;
        {
            std::lock_guard<std::mutex> bloqueo(cerrojo_);
            ronda = ++ronda_;
            for (Marcador& m : marcadores_) {
                if (!m.fijo) continue;
                const auto c = cuentas.find(m.cpu);
                // Its marker the only packet it delivered since the last one.
                if (c != cuentas.end() && m.visto && c->second.enCola == 0 && c->second.entregados == m.tras)
                    continue;
                m.pedida = ronda;
                m.visto = c != cuentas.end();
                if (m.visto) m.tras = c->second.entregados + 1;
                avisar.push_back(&m);
            }
        }
        const int pedidos = static_cast<int>(avisar.size());
        if (pedidos == 0) return true;
        for (Marcador* m : avisar) m->hay->notify_one();
        for (int llegados = 0; llegados < pedidos;) {
            const auto resta = std::chrono::duration_cast<std::chrono::milliseconds>(fin - std::chrono::steady_clock::now());
            pollfd p{recibe_, POLLIN, 0};
            if (resta.count() <= 0 || ::poll(&p, 1, static_cast<int>(resta.count()) + 1) <= 0) {
                // The next crossing asks every processor again.
                std::lock_guard<std::mutex> bloqueo(cerrojo_);
                for (Marcador& m : marcadores_) m.visto = false;
                return false;
            }
            uint64_t marca = 0;
            // A marker of a round that ran out of time is not this round's.
            while (::recv(recibe_, &marca, sizeof marca, MSG_DONTWAIT) == sizeof marca) llegados += marca == ronda;
        }
        return true;
    }
    // The barrier's own sockets, which it moves at each crossing.
    bool Suyo(int fd) const { return fd == recibe_ || fd == envia_; }

private:
    struct Marcador {
        int cpu = 0;
        bool fijo = false;    // its thread is held to it
        uint64_t pedida = 0;  // the last round asked of it
        bool visto = false;   // `tras` known
        uint32_t tras = 0;    // the processor's delivered count once its last marker came
        std::shared_ptr<std::condition_variable> hay = std::make_shared<std::condition_variable>();  // asked
    };
    Barrera() {
        recibe_ = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        envia_ = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        destino_.sin_family = AF_INET;
        destino_.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t largo = sizeof destino_;
        if (::bind(recibe_, reinterpret_cast<sockaddr*>(&destino_), sizeof destino_) != 0 ||
            ::getsockname(recibe_, reinterpret_cast<sockaddr*>(&destino_), &largo) != 0)
            return;
        cpu_set_t propias;
        CPU_ZERO(&propias);
        if (::sched_getaffinity(0, sizeof propias, &propias) != 0) return;
        for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
            if (CPU_ISSET(cpu, &propias)) marcadores_.push_back({cpu});
        for (size_t i = 0; i < marcadores_.size(); ++i) {
            std::promise<bool> fijado;
            std::future<bool> hecho = fijado.get_future();
            std::thread([this, i, fijado = std::move(fijado)]() mutable { Marcar(i, fijado); }).detach();
            const bool fijo = hecho.get();
            std::lock_guard<std::mutex> bloqueo(cerrojo_);
            marcadores_[i].fijo = fijo;
        }
    }
    // Held to its processor, sends the round's marker each time a crossing
    // asks it.
    void Marcar(size_t i, std::promise<bool>& fijado) {
        cpu_set_t una;
        CPU_ZERO(&una);
        CPU_SET(marcadores_[i].cpu, &una);
        if (::pthread_setaffinity_np(::pthread_self(), sizeof una, &una) != 0) {
            fijado.set_value(false);
            return;
        }
        // Where the system lets it, ahead of whatever else that processor
        // runs: a marker waits for no busy program's turn there, however
        // loaded the machine (a few microseconds of work per crossing).
        sched_param prioridad{};
        prioridad.sched_priority = 1;
        ::pthread_setschedparam(::pthread_self(), SCHED_FIFO, &prioridad);
        fijado.set_value(true);
        uint64_t vista = 0;
        for (;;) {
            {
                std::unique_lock<std::mutex> bloqueo(cerrojo_);
                marcadores_[i].hay->wait(bloqueo, [&] { return marcadores_[i].pedida != vista; });
                vista = marcadores_[i].pedida;
            }
            ::sendto(envia_, &vista, sizeof vista, 0, reinterpret_cast<const sockaddr*>(&destino_), sizeof destino_);
        }
    }
    int recibe_ = -1, envia_ = -1;
    sockaddr_in destino_{};
    std::vector<Marcador> marcadores_;  // one per processor the process runs on
    std::mutex cerrojo_;
    uint64_t ronda_ = 0;
};

// What each socket holds as the system counts its memory: received and not
// read, being sent, queued to send, held for it while it was busy, and
// dropped. A packet landing moves them, a datagram behind another too.
// Written into `r`, whose room is kept from one round to the next.
inline void MemoriaSockets(const std::vector<std::pair<int, uint64_t>>& sockets, std::vector<uint32_t>& r) {
    constexpr int kCampos[] = {SK_MEMINFO_RMEM_ALLOC, SK_MEMINFO_WMEM_ALLOC, SK_MEMINFO_WMEM_QUEUED,
                               SK_MEMINFO_BACKLOG, SK_MEMINFO_DROPS};
    r.clear();
    for (const auto& [fd, inodo] : sockets) {
        uint32_t m[SK_MEMINFO_VARS] = {};
        socklen_t largo = sizeof m;
        ::getsockopt(fd, SOL_SOCKET, SO_MEMINFO, m, &largo);
        for (const int c : kCampos) r.push_back(m[c]);
    }
}

// Waits until what this process handed to the network has landed: the
// barrier crossed, and the process's sockets held still across it (a
// packet landing can send another: a link's acknowledgement frees what its
// sender held back). Bytes a socket holds because its reader does not read
// hold still: they do not keep it waiting. Bounded by `limite` of real
// time, which only a system that stopped delivering reaches; false then.
// It runs after every round of the network: the sockets are listed once
// (nothing opens or closes one meanwhile), and asked one question each.
inline bool Aterrizado(std::chrono::seconds limite = std::chrono::seconds(60)) {
    const auto fin = std::chrono::steady_clock::now() + limite;
    Barrera& barrera = Barrera::Una();
    thread_local std::vector<std::pair<int, uint64_t>> sockets;
    DescriptoresSockets(sockets);
    std::erase_if(sockets, [&](const auto& s) { return barrera.Suyo(s.first); });
    thread_local std::vector<uint32_t> antes, ahora;
    MemoriaSockets(sockets, antes);
    for (;;) {
        if (!barrera.Cruzar(fin)) return false;
        MemoriaSockets(sockets, ahora);
        if (ahora == antes) return true;
        std::swap(antes, ahora);
    }
}

}  // namespace red
