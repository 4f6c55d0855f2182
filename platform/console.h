// Which form of the messages the console shows.
#ifndef TURNEL_PLATFORM_CONSOLE_H_
#define TURNEL_PLATFORM_CONSOLE_H_

// True when standard output is a terminal whose locale's character set is
// UTF-8, as on most Linux desktops: the programs then print their messages
// in UTF-8. False for pipes, files and every Windows console, which get the
// code page 932 bytes. Asked once; the locale is left as it was.
bool ConsoleShowsUtf8();

// True when the user's locale's character set is UTF-8, wherever standard
// output goes; false on Windows. Asked once.
bool LocaleShowsUtf8();

// Whether the locale the environment names uses UTF-8, taken as the C
// library takes it (LC_ALL, else LC_CTYPE, else LANG; "UTF-8" or "utf8" as
// its character set, in any case), for a locale that is not installed.
// Each may be null or empty. POSIX only.
bool LocaleNameIsUtf8(const char* lc_all, const char* lc_ctype,
                      const char* lang);

#endif  // TURNEL_PLATFORM_CONSOLE_H_
