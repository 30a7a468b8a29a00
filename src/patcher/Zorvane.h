/* Zorvane: makes a 32-bit Windows game executable load harmony.dll before its own code runs.
 *
 * Both functions take the path of the executable as 8-bit text; on Linux a file of that name is also
 * found in another letter case, as Wine finds it. Every result other than ZORVANE_OK means that the
 * file was not changed.
 */
/* The public header is laid out by hand, for the reader of the C interface. */
/* clang-format off */
#ifndef ZORVANE_H
#define ZORVANE_H

/* Visual C++ before 2010 has no stdint.h. */
#if defined(_MSC_VER) && _MSC_VER < 1600
typedef __int32 int32_t;
#else
#  include <stdint.h>
#endif

/* C89 has no inline; each compiler's own spelling keeps an unused helper from being warned about. */
#if defined(__cplusplus) || (defined(__STDC_VERSION__) && __STDC_VERSION__ >= 199901L)
#  define ZORVANE_INLINE static inline
#elif defined(_MSC_VER)
#  define ZORVANE_INLINE static __inline
#elif defined(__GNUC__)
#  define ZORVANE_INLINE static __inline__
#else
#  define ZORVANE_INLINE static
#endif

#if defined(_WIN32)
#  define ZORVANE_CALL __stdcall
#  if defined(ZORVANE_BUILDING)
#    define ZORVANE_API __declspec(dllexport)
#  else
#    define ZORVANE_API __declspec(dllimport)
#  endif
#else
#  define ZORVANE_CALL
#  define ZORVANE_API __attribute__((visibility("default")))
#endif

#define ZORVANE_OK 1                   /* can be patched (GetPatchStatus); has been patched (PatchFile) */
#define ZORVANE_NOT_FOUND 0            /* no such file, or it cannot be read */
#define ZORVANE_NOT_PE32 (-1)          /* not a valid 32-bit (i386) PE executable, or a DLL */
#define ZORVANE_ALREADY_PATCHED 2      /* carries this library's section already */
#define ZORVANE_LOADS_HARMONY 3        /* loads harmony.dll already: imports it, or names it and one of its
                                          functions in its data (RPG Maker 2000's own run-time programs) */
#define ZORVANE_NO_IMPORTS (-2)        /* does not import LoadLibraryA and GetProcAddress from kernel32 by name */
#define ZORVANE_NO_HEADER_ROOM (-3)    /* no free room for one more section header */
#define ZORVANE_EXTRA_DATA (-4)        /* carries a certificate, or data after its last section */
#define ZORVANE_UNSUPPORTED (-5)       /* alignments, section placement or size this library does not handle */
#define ZORVANE_WRITE_REFUSED (-6)     /* the patched file could not be written; the original is unchanged */
#define ZORVANE_BAD_LANGUAGE (-7)      /* language neither 0 (German) nor 1 (English) */
#define ZORVANE_TOO_LARGE (-8)         /* larger than 256 MiB: no game's executable is, and it is not read */

#define ZORVANE_GERMAN 0
#define ZORVANE_ENGLISH 1

#ifdef __cplusplus
extern "C" {
#endif

ZORVANE_API int32_t ZORVANE_CALL GetPatchStatus(const char* exePath);
ZORVANE_API int32_t ZORVANE_CALL PatchFile(const char* exePath, int32_t language);

#ifdef __cplusplus
}
#endif

/* What a result means, in English, for messages of the caller. */
ZORVANE_INLINE const char* ZorvaneStatusText(int32_t status) {
    switch (status) {
    case ZORVANE_OK: return "patchable (or patched)";
    case ZORVANE_NOT_FOUND: return "the file does not exist or cannot be read";
    case ZORVANE_NOT_PE32: return "not a valid 32-bit Windows executable";
    case ZORVANE_ALREADY_PATCHED: return "already patched";
    case ZORVANE_LOADS_HARMONY: return "loads harmony.dll already; it needs no patch";
    case ZORVANE_NO_IMPORTS: return "does not import LoadLibraryA and GetProcAddress from kernel32";
    case ZORVANE_NO_HEADER_ROOM: return "no room for one more section header";
    case ZORVANE_EXTRA_DATA: return "carries a certificate or data after its last section";
    case ZORVANE_UNSUPPORTED: return "a layout this patcher does not handle";
    case ZORVANE_WRITE_REFUSED: return "the patched file could not be written; the original is unchanged";
    case ZORVANE_BAD_LANGUAGE: return "unknown language";
    case ZORVANE_TOO_LARGE: return "too large for a game's executable (more than 256 MiB)";
    default: return "unknown result";
    }
}

#endif
/* clang-format on */
