/*
 * Runs a Python web service as a child process on the loopback address and lets tests script its
 * answers and read what it received. Control goes through files in a data folder: the script and
 * settings are written there, and the requests come back as one JSON object per line. Two pipes
 * tie the processes together: the service's output gives the port, and its input carries release
 * commands and shows that the test program is alive. The constructor returns only once the port is
 * known, so an object that exists has a URL to use.
 */
#include "tests/support/servicio_local.h"

#include "tests/support/esperas.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

// Handed to the spawn so that the service inherits this program's environment.
extern char** environ;

namespace testsupport {

namespace {

// A small reader of the JSON the stand-in writes: objects, arrays, strings
// (\uXXXX up to 0xFF become that byte), numbers, true, false, null.
struct Json {
    // There is no boolean kind: true and false are read as the numbers 1 and 0.
    enum Tipo { Nulo, Texto, Numero, Lista, Objeto } tipo = Nulo;
    std::string texto;
    double numero = 0;
    std::vector<Json> lista;
    // Members keep the order of the text, and a repeated key is kept twice.
    std::vector<std::pair<std::string, Json>> objeto;
    // Gives null for an absent key and the first match for a repeated one. The pointer is into
    // this value and lasts no longer than it.
    const Json* operator[](const std::string& k) const {
        for (auto& [c, v] : objeto)
            if (c == k) return &v;
        return nullptr;
    }
};

// A recursive descent reader: Valor calls itself for nested values while p_ moves forward through
// the text. It keeps a reference, so the text must outlive the reader.
class LectorJson {
public:
    explicit LectorJson(const std::string& t) : t_(t) {}
    Json Valor() {
        Blancos();
        Json j;
        if (p_ >= t_.size()) throw std::runtime_error("json: end");
        char c = t_[p_];
        if (c == '{') {
            j.tipo = Json::Objeto;
            ++p_;
            Blancos();
            // The comma operator steps past the bracket and then returns the empty object.
            if (t_[p_] == '}') return ++p_, j;
            for (;;) {
                Blancos();
                std::string k = Cadena();
                Blancos();
                Esperar(':');
                j.objeto.emplace_back(k, Valor());
                Blancos();
                // At the end of the text the index gives a null character, so a cut-off object
                // falls through to Esperar, which throws.
                if (t_[p_] == ',') { ++p_; continue; }
                Esperar('}');
                return j;
            }
        }
        if (c == '[') {
            j.tipo = Json::Lista;
            ++p_;
            Blancos();
            if (t_[p_] == ']') return ++p_, j;
            for (;;) {
                j.lista.push_back(Valor());
                Blancos();
                if (t_[p_] == ',') { ++p_; continue; }
                Esperar(']');
                return j;
            }
        }
        if (c == '"') {
            j.tipo = Json::Texto;
            j.texto = Cadena();
            return j;
        }
        if (t_.compare(p_, 4, "null") == 0) return p_ += 4, j;
        if (t_.compare(p_, 4, "true") == 0) return p_ += 4, j.tipo = Json::Numero, j.numero = 1, j;
        if (t_.compare(p_, 5, "false") == 0) return p_ += 5, j.tipo = Json::Numero, j;
        size_t fin = p_;
        while (fin < t_.size() && std::string("+-0123456789.eE").find(t_[fin]) != std::string::npos) ++fin;
        j.tipo = Json::Numero;
        j.numero = std::strtod(t_.substr(p_, fin - p_).c_str(), nullptr);
        p_ = fin;
        return j;
    }

private:
    void Blancos() {
        while (p_ < t_.size() && (t_[p_] == ' ' || t_[p_] == '\n' || t_[p_] == '\r' || t_[p_] == '\t')) ++p_;
    }
    void Esperar(char c) {
        if (p_ >= t_.size() || t_[p_] != c) throw std::runtime_error("json: expected " + std::string(1, c));
        ++p_;
    }
    std::string Cadena() {
        Esperar('"');
        std::string s;
        while (p_ < t_.size() && t_[p_] != '"') {
            char c = t_[p_++];
            if (c != '\\') { s += c; continue; }
            char e = t_[p_++];
            switch (e) {
            case 'n': s += '\n'; break;
            case 'r': s += '\r'; break;
            case 't': s += '\t'; break;
            case 'b': s += '\b'; break;
            case 'f': s += '\f'; break;
            case 'u': {
                unsigned v = static_cast<unsigned>(std::stoul(t_.substr(p_, 4), nullptr, 16));
                p_ += 4;
                s += static_cast<char>(v & 0xFF);
                break;
            }
            default: s += e;
            }
        }
        Esperar('"');
        return s;
    }
    const std::string& t_;
    size_t p_ = 0;
};

std::string EscribirCadena(const std::string& s) {
    std::string r = "\"";
    // Taken as unsigned, since a negative char would fall in the wrong range and print with extra
    // hex digits.
    for (unsigned char c : s) {
        if (c == '"' || c == '\\') {
            r += '\\';
            r += static_cast<char>(c);
        } else if (c < 0x20 || c >= 0x7F) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", c);
            r += buf;
        } else {
            r += static_cast<char>(c);
        }
    }
    return r + "\"";
}

// A missing list gives no pairs, and an entry that does not have exactly two elements is skipped.
std::vector<std::pair<std::string, std::string>> Pares(const Json* j) {
    std::vector<std::pair<std::string, std::string>> r;
    if (!j) return r;
    for (const Json& par : j->lista)
        if (par.lista.size() == 2) r.emplace_back(par.lista[0].texto, par.lista[1].texto);
    return r;
}

}  // namespace

// Without a slash the search gives npos, and adding one wraps to 0, so the whole route is
// returned.
std::string PeticionRegistrada::Endpoint() const { return ruta.substr(ruta.find_last_of('/') + 1); }

// The pairs are searched before the fields, and the first match wins. An absent key and an empty
// value both give an empty string; Tiene tells them apart.
std::string PeticionRegistrada::Valor(const std::string& clave) const {
    for (auto& [k, v] : pares)
        if (k == clave) return v;
    for (auto& [k, v] : campos)
        if (k == clave) return v;
    return {};
}

bool PeticionRegistrada::Tiene(const std::string& clave) const {
    for (auto& [k, v] : pares)
        if (k == clave) return true;
    for (auto& [k, v] : campos)
        if (k == clave) return true;
    return false;
}

ServicioLocal::ServicioLocal(int puerto) {
    // Its standard output tells the port; its standard input stays open while
    // this program lives, so a test program that dies takes the service along.
    int tubo[2], entrada[2];
    // Close-on-exec keeps the child from inheriting the extra pipe ends. If it held the writing
    // end of its own input, it would never see that input close.
    if (pipe2(tubo, O_CLOEXEC) != 0 || pipe2(entrada, O_CLOEXEC) != 0) throw std::runtime_error("pipe");
    entrada_ = entrada[1];
    posix_spawn_file_actions_t acciones;
    posix_spawn_file_actions_init(&acciones);
    // The copies made by dup2 lose the close-on-exec mark, so these two ends do reach the service.
    posix_spawn_file_actions_adddup2(&acciones, tubo[1], 1);
    posix_spawn_file_actions_adddup2(&acciones, entrada[0], 0);
    posix_spawn_file_actions_addopen(&acciones, 2, "/dev/null", O_WRONLY, 0);
    std::string script = std::string(BRAKKON_SOURCE_DIR) + "/tools/servicio_web.py";
    std::string datos = datos_.str();
    const std::string pedido = std::to_string(puerto);
    const char* argv[] = {"python3", script.c_str(), "--puerto", pedido.c_str(), "--datos", datos.c_str(), "--vigilar-entrada",
                          nullptr};
    int rc = posix_spawnp(&pid_, "python3", &acciones, nullptr, const_cast<char**>(argv), environ);
    posix_spawn_file_actions_destroy(&acciones);
    // With this copy closed, a service that dies early ends the read below at once instead of
    // leaving it to wait out the timeout.
    close(tubo[1]);
    close(entrada[0]);
    if (rc != 0) {
        close(tubo[0]);
        throw std::runtime_error("cannot start the stand-in service");
    }
    // The first line is "puerto N".
    std::string linea;
    pollfd pf{tubo[0], POLLIN, 0};
    // The line may come in pieces, so reading goes on until the line feed; each piece may take up
    // to 20 seconds.
    while (linea.find('\n') == std::string::npos && poll(&pf, 1, 20000) > 0) {
        char buf[64];
        ssize_t n = read(tubo[0], buf, sizeof buf);
        if (n <= 0) break;
        linea.append(buf, static_cast<size_t>(n));
    }
    // The read end stays open while the service runs: it may still write there.
    salida_ = tubo[0];
    // A constructor that throws gets no destructor call, so the pipes are closed and the child
    // ended and reaped here.
    if (std::sscanf(linea.c_str(), "puerto %d", &puerto_) != 1) {
        close(salida_);
        close(entrada_);
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
        throw std::runtime_error("the stand-in service did not start");
    }
}

ServicioLocal::~ServicioLocal() {
    if (entrada_ >= 0) close(entrada_);
    if (salida_ >= 0) close(salida_);
    // Waiting after the signal reaps the child, and it also means the service has ended before
    // datos_ is destroyed, as members go after this body.
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
}

std::string ServicioLocal::URL() const { return "http://127.0.0.1:" + std::to_string(puerto_) + "/zvkonline/"; }

// Builds one object per endpoint. Optional fields are written only when set: a negative cortar or
// tamano, a goteo of zero and an empty retener are left out.
void ServicioLocal::Guionizar(const std::map<std::string, Guion>& guion) const {
    std::string j = "{";
    for (auto& [endpoint, g] : guion) {
        if (j.size() > 1) j += ",";
        j += EscribirCadena(endpoint) + ":{\"respuesta\":" + EscribirCadena(g.respuesta) +
             ",\"estado\":" + std::to_string(g.estado) + ",\"demora\":" + std::to_string(g.demora);
        if (g.cortar >= 0) j += ",\"cortar\":" + std::to_string(g.cortar);
        if (g.tamano >= 0) j += ",\"tamano\":" + std::to_string(g.tamano);
        if (g.sinFin) j += ",\"sin_fin\":true";
        if (g.goteo > 0) j += ",\"goteo\":" + std::to_string(g.goteo);
        if (!g.retener.empty()) j += ",\"retener\":" + EscribirCadena(g.retener);
        j += "}";
    }
    j += "}";
    datos_.write("guion.json.tmp", j);
    // The finished file is renamed into place, so a reader finds the old script or the whole new
    // one, never half of it.
    std::rename((datos_.path() / "guion.json.tmp").c_str(), (datos_.path() / "guion.json").c_str());
}

// The text is written as given, with no check that it is JSON, and put in place by the same
// rename.
void ServicioLocal::Ajustar(const std::string& json) const {
    datos_.write("ajustes.json.tmp", json);
    std::rename((datos_.path() / "ajustes.json.tmp").c_str(), (datos_.path() / "ajustes.json").c_str());
}

// Reads the whole record again on each call. A complete line that is not well formed makes the
// reader throw.
std::vector<PeticionRegistrada> ServicioLocal::Peticiones() const {
    std::vector<PeticionRegistrada> r;
    std::ifstream f(datos_.path() / "peticiones.json", std::ios::binary);
    std::string linea;
    while (std::getline(f, linea)) {
        // A line still being written (no end yet) is read on the next look.
        if (f.eof()) break;
        if (linea.empty()) continue;
        Json j = LectorJson(linea).Valor();
        PeticionRegistrada p;
        // A key missing from the record gives an empty string, so a test sees no difference
        // between the two.
        auto texto = [&](const char* k) { return j[k] ? j[k]->texto : std::string(); };
        p.metodo = texto("metodo");
        p.ruta = texto("ruta");
        p.consulta = texto("consulta");
        p.tipo = texto("tipo");
        p.pares = Pares(j["pares"]);
        p.campos = Pares(j["campos"]);
        if (const Json* fs = j["ficheros"]) {
            for (const Json& fj : fs->lista) {
                FicheroRegistrado fr;
                fr.nombre = fj["nombre"] ? fj["nombre"]->texto : "";
                fr.fichero = fj["fichero"] ? fj["fichero"]->texto : "";
                fr.tipo = fj["tipo"] ? fj["tipo"]->texto : "";
                fr.md5 = fj["md5"] ? fj["md5"]->texto : "";
                fr.tamano = fj["tamano"] ? static_cast<long>(fj["tamano"]->numero) : 0;
                p.ficheros.push_back(fr);
            }
        }
        r.push_back(std::move(p));
    }
    return r;
}

std::vector<PeticionRegistrada> ServicioLocal::Peticiones(const std::string& endpoint) const {
    std::vector<PeticionRegistrada> r;
    for (auto& p : Peticiones())
        if (p.Endpoint() == endpoint) r.push_back(p);
    return r;
}

// The watch is set before the first look, so a request recorded between the look and the sleep
// still wakes it. The count covers everything since the record was last emptied, and more than n
// also satisfies it.
bool ServicioLocal::EsperarPeticiones(const std::string& endpoint, size_t n, std::chrono::milliseconds tiempo) const {
    VigiaCarpeta carpeta(datos_.path());
    return carpeta.Hasta([&] { return Peticiones(endpoint).size() >= n; }, RelojEspera::now() + tiempo);
}

// Sends a command line down the pipe that is the service's standard input. A failed or partial
// write marks the test as failed without stopping it.
void ServicioLocal::Soltar(const std::string& nombre) const {
    const std::string linea = "soltar " + nombre + "\n";
    if (::write(entrada_, linea.data(), linea.size()) != static_cast<ssize_t>(linea.size()))
        ADD_FAILURE() << "the stand-in service did not take: " << linea;
}

// Opening with truncation empties the record at once; the temporary stream closes at the end of
// the statement.
void ServicioLocal::Olvidar() const { std::ofstream(datos_.path() / "peticiones.json", std::ios::trunc); }

// The script is in place and the old requests gone before the settings point to the service, so
// later counts start from zero.
void ServicioLocal::Apuntar(plat::IniFile& ini, const std::map<std::string, Guion>& guion) const {
    Guionizar(guion);
    Olvidar();
    ini.WriteString("Configuracion", "URL", URL());
    ini.WriteString("Configuracion", "URLSitio", URL());
}

int ServicioLocal::PuertoCerrado() {
    int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system choose a free one; getsockname then tells which it was.
    a.sin_port = 0;
    socklen_t n = sizeof a;
    bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
    getsockname(s, reinterpret_cast<sockaddr*>(&a), &n);
    int puerto = ntohs(a.sin_port);
    close(s);  // bound but never listening: connections are refused
    return puerto;
}

}  // namespace testsupport

namespace testsupport {
ServicioLocal& ServicioCompartido() {
    // Started on the first call and kept until the program exits. Its script and recorded requests
    // carry over from one test to the next unless Apuntar or Olvidar is called.
    static ServicioLocal servicio;
    return servicio;
}
}  // namespace testsupport
