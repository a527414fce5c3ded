// Stands in for Wine's loader in the tests: maps the file named by NV_WINE_PROGRAM (a host
// path), as the loader maps the program it runs, then waits the seconds of its first argument.
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

int main(int argc, char** argv)
{
    if (const char* program = std::getenv("NV_WINE_PROGRAM")) {
        const int fd = ::open(program, O_RDONLY | O_CLOEXEC);
        struct stat info;
        if (fd < 0 || ::fstat(fd, &info) != 0 || info.st_size == 0)
            return 2;
        if (::mmap(nullptr, static_cast<size_t>(info.st_size), PROT_READ, MAP_PRIVATE, fd, 0) == MAP_FAILED)
            return 2;
        ::close(fd);
    }
    unsigned seconds = argc > 1 ? static_cast<unsigned>(std::atoi(argv[1])) : 30;
    while (seconds > 0)
        seconds = ::sleep(seconds);
    return 0;
}
