/* The floor of any program that lists the projects of a folder with their titles: one fstatat and one
   read of RPG_RT.ini per project, nothing else (no code page, no sorting). A folder whose file is spelled
   otherwise (rpg_rt.INI) is listed to find it, as the projects list must, so that both find the same
   projects. Usage: list_floor DIR */
#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <string.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

int main(int argc, char** argv) {
    if (argc != 2)
        return 2;
    DIR* dir = opendir(argv[1]);
    if (!dir)
        return 1;
    const int dirFd = dirfd(dir);
    static char text[65536];
    char path[4096];
    const struct dirent* entry;
    while ((entry = readdir(dir)) != NULL) {
        if (entry->d_name[0] == '.')
            continue;
        snprintf(path, sizeof path, "%s/RPG_RT.ini", entry->d_name);
        struct stat st;
        if (fstatat(dirFd, path, &st, 0) != 0 || !S_ISREG(st.st_mode)) {
            /* Another spelling: the subfolder's listing finds it. */
            const int sub = openat(dirFd, entry->d_name, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            DIR* inner = sub >= 0 ? fdopendir(sub) : NULL;
            const struct dirent* file;
            int found = 0;
            while (inner && !found && (file = readdir(inner)) != NULL)
                if (strcasecmp(file->d_name, "RPG_RT.ini") == 0) {
                    snprintf(path, sizeof path, "%s/%s", entry->d_name, file->d_name);
                    found = fstatat(dirFd, path, &st, 0) == 0 && S_ISREG(st.st_mode);
                }
            if (inner)
                closedir(inner);
            else if (sub >= 0)
                close(sub);
            if (!found)
                continue;
        }
        const int fd = openat(dirFd, path, O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            continue;
        const ssize_t n = read(fd, text, sizeof text - 1);
        close(fd);
        text[n > 0 ? n : 0] = 0;
        const char* title = strstr(text, "GameTitle=");
        const size_t length = title ? strcspn(title + 10, "\r\n") : 0;
        printf("%.*s\t%s\t%s/%s\n", (int)length, title ? title + 10 : "", entry->d_name, argv[1],
               entry->d_name);
    }
    closedir(dir);
    return 0;
}
