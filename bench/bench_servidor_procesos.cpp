// A dedicated server as an operator runs it: `brakkon -SERVER` headless in
// a process of its own, and 20 clients, each a `brakkon-partida` process
// with one bot that the AI drives round the sample circuit, all on
// loopback. The server is measured from outside through /proc: its CPU
// time (every thread) over a stretch of practice and then of the race, per
// frame of its 15 ms timer and as a share of one core, and its own peak
// resident memory (VmHWM). The race starts as soon as every client's car
// is on the grid (each client asks for the lights). Needs the programs and
// the sample data of this build folder.
//
// Bytes on the wire per car (each client drives one), each way, over the
// stretch of practice and over the race: every client tells what its
// process moved (TCP segments and bytes as the system counts them, pure
// acknowledgements included; datagrams and their bytes), and a packet is
// counted with its IPv4 and TCP (20 + 32, timestamps on) or UDP (20 + 8)
// headers. Beside them: the same run's payload without headers, and the
// packets. The goal is 2 KB/s each way per car with headers.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/net/net_start.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Reloj = std::chrono::steady_clock;

constexpr int kClientes = 20;
constexpr double kFrameMs = 15.0;
constexpr auto kPractica = std::chrono::seconds(10);
constexpr auto kCarrera = std::chrono::seconds(30);

// A child process with its standard input and output on pipes.
class Hijo {
public:
    Hijo(std::vector<std::string> args, const fs::path& carpeta) {
        int in[2], out[2];
        if (::pipe(in) != 0 || ::pipe(out) != 0) return;
        posix_spawn_file_actions_t acciones;
        posix_spawn_file_actions_init(&acciones);
        posix_spawn_file_actions_adddup2(&acciones, in[0], 0);
        posix_spawn_file_actions_adddup2(&acciones, out[1], 1);
        posix_spawn_file_actions_addclose(&acciones, in[1]);
        posix_spawn_file_actions_addclose(&acciones, out[0]);
        // No display: the server falls back to the dummy drivers itself.
        std::vector<std::string> entorno;
        for (char** e = environ; *e; ++e) {
            const std::string v = *e;
            if (v.rfind("DISPLAY=", 0) != 0 && v.rfind("WAYLAND_DISPLAY=", 0) != 0) entorno.push_back(v);
        }
        std::vector<char*> env;
        for (auto& v : entorno) env.push_back(v.data());
        env.push_back(nullptr);
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        const fs::path antes = fs::current_path();
        fs::current_path(carpeta);
        if (posix_spawn(&pid_, argv[0], &acciones, nullptr, argv.data(), env.data()) != 0) pid_ = -1;
        fs::current_path(antes);
        posix_spawn_file_actions_destroy(&acciones);
        ::close(in[0]);
        ::close(out[1]);
        entrada_ = in[1];
        salida_ = out[0];
        ::fcntl(salida_, F_SETFL, O_NONBLOCK);
    }
    ~Hijo() {
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            for (int i = 0; i < 100 && ::waitpid(pid_, nullptr, WNOHANG) == 0; ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            if (::waitpid(pid_, nullptr, WNOHANG) == 0) {
                ::kill(pid_, SIGKILL);
                ::waitpid(pid_, nullptr, 0);
            }
        }
        if (entrada_ >= 0) ::close(entrada_);
        if (salida_ >= 0) ::close(salida_);
    }
    pid_t Pid() const { return pid_; }
    void Escribir(const std::string& linea) {
        const std::string s = linea + "\n";
        if (::write(entrada_, s.data(), s.size()) < 0) return;
    }
    // Reads what came; true once the text is there (bounded by `tiempo`).
    bool Esperar(const std::string& texto, std::chrono::seconds tiempo) {
        const auto fin = Reloj::now() + tiempo;
        while (leido_.find(texto) == std::string::npos) {
            if (Reloj::now() > fin) return false;
            Leer(100);
        }
        return true;
    }
    // The first line starting with `prefijo` that the child writes after
    // the order (bounded by `tiempo`); empty when none came.
    std::string Pedir(const std::string& orden, const std::string& prefijo, std::chrono::seconds tiempo) {
        leido_.clear();
        Escribir(orden);
        const auto fin = Reloj::now() + tiempo;
        for (;;) {
            size_t p = leido_.rfind(prefijo, 0) == 0 ? 0 : leido_.find("\n" + prefijo);
            if (p != std::string::npos) {
                if (p > 0) ++p;
                const size_t f = leido_.find('\n', p);
                if (f != std::string::npos) return leido_.substr(p, f - p);
            }
            if (Reloj::now() > fin) return {};
            Leer(100);
        }
    }
    // Drains the pipe so the child never blocks on a full one.
    void Leer(int ms) {
        pollfd p{salida_, POLLIN, 0};
        if (::poll(&p, 1, ms) <= 0) return;
        char b[4096];
        const ssize_t n = ::read(salida_, b, sizeof b);
        if (n > 0) leido_.append(b, static_cast<size_t>(n));
        // Only what is still to be found matters: keep the tail.
        if (leido_.size() > (1u << 16)) leido_.erase(0, leido_.size() - (1u << 15));
    }

private:
    pid_t pid_ = -1;
    int entrada_ = -1, salida_ = -1;
    std::string leido_;
};

// User plus system time of every thread of the process, in seconds.
double CpuProceso(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string linea;
    std::getline(in, linea);
    const size_t cierre = linea.rfind(')');
    if (cierre == std::string::npos) return 0;
    std::istringstream campos(linea.substr(cierre + 2));
    std::string campo;
    double utime = 0, stime = 0;
    // Fields 3.. after the name; utime and stime are the 14th and 15th.
    for (int i = 3; i <= 15 && campos >> campo; ++i) {
        if (i == 14) utime = std::stod(campo);
        if (i == 15) stime = std::stod(campo);
    }
    return (utime + stime) / static_cast<double>(::sysconf(_SC_CLK_TCK));
}

// A line of /proc/<pid>/status in MB ("VmHWM", "VmRSS").
double MemoriaMB(pid_t pid, const std::string& clave) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    for (std::string linea; std::getline(in, linea);)
        if (linea.rfind(clave + ":", 0) == 0) return std::stod(linea.substr(clave.size() + 1)) / 1024.0;
    return 0;
}

// What every client's process moved on the network so far, summed.
struct Trafico {
    double segmentosSalida = 0, bytesSalida = 0, segmentosEntrada = 0, bytesEntrada = 0;
    double datagramasSalida = 0, bytesDatagramasSalida = 0, datagramasEntrada = 0, bytesDatagramasEntrada = 0;
};

bool Sumar(std::vector<std::unique_ptr<Hijo>>& clientes, Trafico& t) {
    t = Trafico{};
    for (auto& c : clientes) {
        std::string marca;
        double v[8];
        std::istringstream linea(c->Pedir("trafico", "trafico ", std::chrono::seconds(10)));
        if (!(linea >> marca) || marca != "trafico") return false;
        for (double& x : v)
            if (!(linea >> x)) return false;
        t.segmentosSalida += v[0];
        t.bytesSalida += v[1];
        t.segmentosEntrada += v[2];
        t.bytesEntrada += v[3];
        t.datagramasSalida += v[4];
        t.bytesDatagramasSalida += v[5];
        t.datagramasEntrada += v[6];
        t.bytesDatagramasEntrada += v[7];
    }
    return true;
}

// Bytes per car each way over a stretch, with headers (each packet counted
// with its IPv4 and TCP or UDP header) and beside it the same run's payload
// alone, and the packets.
void Figuras(benchmark::State& state, const std::string& tramo, const Trafico& a, const Trafico& d, double segundos) {
    constexpr double kCabeceraTcp = 52, kCabeceraUdp = 28;
    const double porCoche = 1.0 / (kClientes * segundos);
    const double subidaCarga = (d.bytesSalida - a.bytesSalida) + (d.bytesDatagramasSalida - a.bytesDatagramasSalida);
    const double bajadaCarga = (d.bytesEntrada - a.bytesEntrada) + (d.bytesDatagramasEntrada - a.bytesDatagramasEntrada);
    const double segmentosSubida = d.segmentosSalida - a.segmentosSalida, segmentosBajada = d.segmentosEntrada - a.segmentosEntrada;
    const double datagramasSubida = d.datagramasSalida - a.datagramasSalida;
    const double datagramasBajada = d.datagramasEntrada - a.datagramasEntrada;
    const double subida = subidaCarga + kCabeceraTcp * segmentosSubida + kCabeceraUdp * datagramasSubida;
    const double bajada = bajadaCarga + kCabeceraTcp * segmentosBajada + kCabeceraUdp * datagramasBajada;
    state.counters[tramo + "_coche_B_s_al_servidor"] = subida * porCoche;
    state.counters[tramo + "_coche_B_s_del_servidor"] = bajada * porCoche;
    state.counters[tramo + "_carga_B_s_al_servidor"] = subidaCarga * porCoche;
    state.counters[tramo + "_carga_B_s_del_servidor"] = bajadaCarga * porCoche;
    state.counters[tramo + "_paquetes_s_al_servidor"] = (segmentosSubida + datagramasSubida) * porCoche;
    state.counters[tramo + "_paquetes_s_del_servidor"] = (segmentosBajada + datagramasBajada) * porCoche;
    state.counters[tramo + "_datagramas_s_del_servidor"] = datagramasBajada * porCoche;
}

// The server's CPU over a stretch of wall time, the clients' output drained meanwhile.
double Medir(Hijo& servidor, std::vector<std::unique_ptr<Hijo>>& clientes, std::chrono::seconds tramo,
             double& segundos) {
    const double cpu0 = CpuProceso(servidor.Pid());
    const auto t0 = Reloj::now();
    while (Reloj::now() - t0 < tramo) {
        servidor.Leer(0);
        for (auto& c : clientes) c->Leer(0);
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    segundos = std::chrono::duration<double>(Reloj::now() - t0).count();
    return CpuProceso(servidor.Pid()) - cpu0;
}

void BM_ServidorDedicado20Procesos(benchmark::State& state) {
    const fs::path bin = BRAKKON_BASE_DIR;
    if (!fs::exists(bin / "brakkon") || !fs::exists(fs::path(BRAKKON_TOOLS_DIR) / "brakkon-partida") || !fs::exists(bin / ".datos-generados")) {
        state.SkipWithError("build the programs and the sample data of this folder first");
        return;
    }
    // A copy of the program folder: the server writes its settings and lock there.
    const fs::path base = fs::temp_directory_path() / ("brakkon-bench-procesos-" + std::to_string(std::random_device{}()));
    fs::create_directories(base);
    for (const auto& e : fs::directory_iterator(bin)) {
        const std::string nombre = e.path().filename().string();
        if (nombre == "brakkon-datos" || nombre.find(".lock") != std::string::npos) continue;
        fs::copy(e.path(), base / nombre, fs::copy_options::recursive);
    }
    const uint16_t puerto = plat::net::FreePort();
    {
        // The first instance's port, no web list and no web service; a long practice.
        std::ifstream in(base / "Brakkon.ini", std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        std::string ini = ss.str();
        const size_t k = ini.find("[Configuracion]");
        if (k != std::string::npos) ini.insert(k + 15, "\nURL=http://127.0.0.1:9/");
        ini += "\n[Conexiones01]\nPuerto2=" + std::to_string(puerto) + "\nPublicarPartida=0\n";
        ini += "[Perfil01]\nMinutosPractica=20\nMinutosInicioCarrera=1\nVueltasCarrera=20\n";
        std::ofstream(base / "Brakkon.ini", std::ios::binary) << ini;
    }
    for (auto _ : state) {
        Hijo servidor({(base / "brakkon").string(), "-SERVER"}, base);
        if (!servidor.Esperar("| desconectado", std::chrono::seconds(60))) {
            state.SkipWithError("the server did not start");
            break;
        }
        servidor.Escribir("conectar");
        if (!servidor.Esperar("| conectado | Practicas", std::chrono::seconds(60))) {
            state.SkipWithError("the server did not host");
            break;
        }
        std::vector<std::unique_ptr<Hijo>> clientes;
        bool unidos = true;
        for (int i = 0; i < kClientes && unidos; ++i) {
            clientes.push_back(std::make_unique<Hijo>(
                std::vector<std::string>{(fs::path(BRAKKON_TOOLS_DIR) / "brakkon-partida").string(), "join", std::to_string(puerto),
                                         std::to_string(plat::net::FreePort()), "EQUIPO" + std::to_string(i),
                                         base.string()},
                base));
            unidos = clientes.back()->Esperar("listo ", std::chrono::seconds(60));
            servidor.Leer(0);
        }
        if (!unidos) {
            state.SkipWithError("a client did not join");
            break;
        }
        double sPractica = 0, sCarrera = 0;
        Trafico inicioPractica, finPractica, inicioCarrera, finCarrera;
        const bool practicaContada = Sumar(clientes, inicioPractica);
        const double cpuPractica = Medir(servidor, clientes, kPractica, sPractica);
        if (practicaContada && Sumar(clientes, finPractica))
            Figuras(state, "practica", inicioPractica, finPractica, sPractica);
        servidor.Escribir("carrera");
        const bool contado = Sumar(clientes, inicioCarrera);
        const double cpuCarrera = Medir(servidor, clientes, kCarrera, sCarrera);
        if (contado && Sumar(clientes, finCarrera)) Figuras(state, "carrera", inicioCarrera, finCarrera, sCarrera);
        const double frames = (sPractica + sCarrera) * 1000.0 / kFrameMs;
        state.SetIterationTime(sPractica + sCarrera);
        state.counters["practica_cpu_pct"] = 100.0 * cpuPractica / sPractica;
        state.counters["carrera_cpu_pct"] = 100.0 * cpuCarrera / sCarrera;
        state.counters["cpu_us_por_frame"] = 1e6 * (cpuPractica + cpuCarrera) / frames;
        state.counters["servidor_pico_MB"] = MemoriaMB(servidor.Pid(), "VmHWM");
        state.counters["servidor_rss_MB"] = MemoriaMB(servidor.Pid(), "VmRSS");
        servidor.Escribir("salir");
        servidor.Esperar("desconectado", std::chrono::seconds(10));
    }
    std::error_code ec;
    fs::remove_all(base, ec);
}

BENCHMARK(BM_ServidorDedicado20Procesos)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace
