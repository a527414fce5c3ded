#include <platform/base/carpetas.h>

#include <sys/stat.h>
#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace carpetas {
namespace {

std::string entorno(const char* nombre)
{
    const char* v = std::getenv(nombre);
    return v && *v ? std::string(v) : std::string();
}

std::string casa()
{
    std::string h = entorno("HOME");
    return h.empty() ? std::string("/tmp") : h;
}

}  // namespace

std::string conBarra(std::string ruta)
{
    if (ruta.empty() || ruta.back() != '/')
        ruta += '/';
    return ruta;
}

std::string configuracion()
{
    std::string base = entorno("XDG_CONFIG_HOME");
    return conBarra(base.empty() ? casa() + "/.config" : base);
}

std::string datos()
{
    std::string base = entorno("XDG_DATA_HOME");
    return conBarra(base.empty() ? casa() + "/.local/share" : base) + "nelvar/";
}

std::string programa()
{
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec)
        return "./";
    return conBarra(exe.parent_path().string());
}

std::string temporal()
{
    // Made once per run: a second folder is never created.
    static const std::string carpeta = [] {
        std::string base = entorno("XDG_RUNTIME_DIR");
        std::string dir = base.empty() ? "/tmp/nelvar-" + std::to_string(getuid()) : conBarra(base) + "nelvar";
        ::mkdir(dir.c_str(), 0700);
        struct stat st {};
        // Refuse a folder that someone else owns or others can write into.
        if (::lstat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != getuid() ||
            (st.st_mode & 077) != 0) {
            char plantilla[] = "/tmp/nelvar-XXXXXX";
            const char* d = ::mkdtemp(plantilla);
            dir = d ? d : "/tmp";
        }
        return conBarra(dir);
    }();
    return carpeta;
}

bool crea(const std::string& ruta)
{
    std::error_code ec;
    fs::create_directories(ruta, ec);
    return fs::is_directory(ruta, ec);
}

}  // namespace carpetas
