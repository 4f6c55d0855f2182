// printf-style text added to the end of a string, for the text formats.
#ifndef TURNEL_T3M_EXPORT_APPEND_FORMAT_H_
#define TURNEL_T3M_EXPORT_APPEND_FORMAT_H_

#include <cstdint>
#include <string>

// Adds the formatted text, which must fit in 160 bytes, as a line of a text
// format does.
void AppendFormat(std::string* out, const char* format, ...)
    __attribute__((format(printf, 2, 3)));

// The same text as "%u" and "%.9g" give, the two the text formats write
// most of, without going through the format string: a large model's file
// holds millions of them.
void AppendUnsigned(std::string* out, uint32_t value);
void AppendFloat9(std::string* out, float value);

#endif  // TURNEL_T3M_EXPORT_APPEND_FORMAT_H_
