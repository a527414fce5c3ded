/*
 * Works out the program's folders from the environment, with fallbacks under the home folder or
 * /tmp, and creates folders and file permissions for them. The path functions only build text,
 * except temporal(), which makes its folder on the first call and keeps the answer for the run.
 * Files in a folder shared by a group get wider permissions, decided in grupoDe for all callers.
 */
#include <platform/base/carpetas.h>

#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <system_error>
#include <vector>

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

std::string deFichero(const std::string& ruta)
{
    const auto barra = ruta.rfind('/');
    if (barra == std::string::npos)
        return ".";
    // "/a/b" gives "/a"; for "/a" the slash itself is the folder, so it must stay.
    return barra == 0 ? "/" : ruta.substr(0, barra);
}

std::string conBarra(std::string ruta)
{
    if (ruta.empty() || ruta.back() != '/')
        ruta += '/';
    return ruta;
}

namespace {

// The folder's group when it is set up for one.
std::optional<gid_t> grupoDe(const std::string& carpeta)
{
    struct stat st {};
    // Both bits are required: without group write, members could not create files there. A folder
    // that cannot be examined counts as not shared.
    if (::stat(carpeta.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && (st.st_mode & S_ISGID) && (st.st_mode & S_IWGRP))
        return st.st_gid;
    return std::nullopt;
}

// Copies the owner's three bits onto the group's and keeps the rest: 0644 gives 0644 | 0060 =
// 0664.
unsigned conGrupo(unsigned modo) { return modo | ((modo & 0700) >> 3); }

}  // namespace

bool deGrupo(const std::string& carpeta) { return grupoDe(carpeta).has_value(); }

unsigned modoNuevo(const std::string& carpeta, unsigned modo) { return deGrupo(carpeta) ? conGrupo(modo) : modo; }

void ponModoNuevo(int fd, const std::string& carpeta, unsigned modo)
{
    // Looked up once, so the mode and the group come from the same reading of the folder.
    const std::optional<gid_t> grupo = grupoDe(carpeta);
    ::fchmod(fd, static_cast<mode_t>(grupo ? conGrupo(modo) : modo));
    struct stat sf {};
    if (grupo && ::fstat(fd, &sf) == 0 && sf.st_gid != *grupo) {
        // Refused for a group the user is not in: the file then keeps the user's.
        [[maybe_unused]] const int cambiado = ::fchown(fd, static_cast<uid_t>(-1), *grupo);
    }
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
        // The mkdir result is ignored because the folder usually exists already; this check
        // decides. lstat does not follow links, so a symbolic link fails the directory test.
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

bool crea(const std::string& ruta, OperacionesFichero& operaciones)
{
    if (ruta.empty())
        return false;
    std::error_code ec;
    fs::path carpeta = fs::path(ruta).lexically_normal();
    // "/a/b/" becomes "/a/b"; otherwise the walk upwards would list the last level twice.
    if (!carpeta.has_filename() && carpeta.has_parent_path())
        carpeta = carpeta.parent_path();
    // The missing levels, the innermost first.
    std::vector<fs::path> faltan;
    for (fs::path p = carpeta; !p.empty() && !fs::exists(p, ec); p = p.parent_path()) {
        faltan.push_back(p);
        // The root is its own parent, so the walk would not end there by itself.
        if (p == p.parent_path())
            break;
    }
    // Outermost first, as mkdir makes one level only: with just /x present, /x/y is made before
    // /x/y/z.
    for (auto p = faltan.rbegin(); p != faltan.rend(); ++p) {
        if (::mkdir(p->c_str(), 0777) != 0) {
            // Something else may have made this level since the walk; if it is not a folder, a
            // later mkdir or the final check fails.
            if (errno == EEXIST)
                continue;
            return false;
        }
        // A power cut would otherwise lose the new folder with whatever is put in it.
        operaciones.sincroniza(p->has_parent_path() ? p->parent_path().string() : std::string("."), true);
    }
    return fs::is_directory(carpeta, ec);
}

}  // namespace carpetas
