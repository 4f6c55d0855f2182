# Generates one program's message catalogue, and optionally the studio page's
# list of every message, from the message table base/messages.txt.
#
#   cmake -DTABLE=base/messages.txt -DPROGRAM=turnel -DNAMESPACE=msg
#         -DHEADER=base/turnel_messages.h -DOUT_DIR=<build>/generated
#         [-DJSON=<build>/base/messages.json] -P base/generate_messages.cmake
#
# writes OUT_DIR/HEADER and the .cpp beside it, which define NAMESPACE::kName
# for each of PROGRAM's messages, and JSON, a list of both programs' messages.
# It runs on the build machine whatever the target, so it needs nothing but
# CMake and the system's iconv, which gives the code page 932 bytes: they are
# written as escapes, so that no compiler's idea of the source's encoding
# takes part.
cmake_minimum_required(VERSION 3.16)

foreach(arg TABLE PROGRAM NAMESPACE HEADER OUT_DIR)
  if(NOT DEFINED ${arg})
    message(FATAL_ERROR "generate_messages.cmake: -D${arg}= is missing")
  endif()
endforeach()
set(programs turnel t3m)
find_program(ICONV iconv)
if(NOT ICONV)
  message(FATAL_ERROR "iconv not found: it comes with the C library (libc-bin)")
endif()

# A table line number in every complaint, so that a slip is found at once.
function(fail text)
  message(FATAL_ERROR "${TABLE}:${line_no}: ${text}")
endfunction()

# The texts are kept as written in the table, escapes and all, because its
# three escapes mean the same in a C++ literal and in JSON.
string(ASCII 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21 22 23 24
       25 26 27 28 29 30 31 controls)
function(check_text text)
  string(REGEX REPLACE "\\\\(n|\"|\\\\)" "" plain "${text}")
  if(plain MATCHES "[\"\\\\]")
    fail("a backslash begins \\n, \\\" or \\\\; a quote is written \\\"")
  endif()
  if(plain MATCHES "[${controls}]")
    fail("a control character in a text; write a line end as \\n")
  endif()
endfunction()

# --- The table, one message a record, each in variables of its number.
file(READ "${TABLE}" rest)
set(count 0)
set(line_no 0)
set(field "")
macro(end_record)
  if(count GREATER 0)
    if(NOT DEFINED ja_${count} OR NOT DEFINED en_${count})
      set(line_no ${line_${count}})
      fail("${name_${count}} needs both its ja and its en text")
    endif()
  endif()
endmacro()
while(NOT rest STREQUAL "")
  math(EXPR line_no "${line_no} + 1")
  string(FIND "${rest}" "\n" end)
  if(end EQUAL -1)
    set(line "${rest}")
    set(rest "")
  else()
    string(SUBSTRING "${rest}" 0 ${end} line)
    math(EXPR end "${end} + 1")
    string(SUBSTRING "${rest}" ${end} -1 rest)
  endif()
  string(REGEX REPLACE "\r$" "" line "${line}")

  if(line MATCHES "^ *(#.*)?$")
    continue()
  elseif(line MATCHES "^(k[A-Z][A-Za-z0-9]*) +([a-z0-9]+) *$")
    end_record()
    set(name "${CMAKE_MATCH_1}")
    set(program "${CMAKE_MATCH_2}")
    if(NOT program IN_LIST programs)
      fail("${name}: the program is turnel or t3m")
    endif()
    if(DEFINED seen_${program}_${name})
      fail("${name}: ${program} has a message of that name already")
    endif()
    set(seen_${program}_${name} TRUE)
    math(EXPR count "${count} + 1")
    set(name_${count} "${name}")
    set(program_${count} "${program}")
    set(line_${count} ${line_no})
    set(field "")
  elseif(line MATCHES "^ +(ja|en) +\"(.*)\" *$")
    set(field "${CMAKE_MATCH_1}_${count}")
    set(text "${CMAKE_MATCH_2}")
    if(count EQUAL 0)
      fail("a text before the first message's name")
    endif()
    if(DEFINED ${field})
      fail("${name_${count}} has its ${CMAKE_MATCH_1} text already")
    endif()
    check_text("${text}")
    set(${field} "${text}")
  elseif(line MATCHES "^ +\"(.*)\" *$")
    set(text "${CMAKE_MATCH_1}")
    if(field STREQUAL "")
      fail("a continued text, but no ja or en text before it")
    endif()
    check_text("${text}")
    string(APPEND ${field} "${text}")
  else()
    fail("not a message's name, its ja or en text, or a comment")
  endif()
endwhile()
end_record()

# --- The catalogue.

# A C++ string literal of the bytes of a hex string: printable ASCII as it
# is, every other byte as \xHH. A hex digit after \xHH would lengthen the
# escape, so the literal is split there.
function(c_literal hex out_var)
  string(LENGTH "${hex}" length)
  set(literal "")
  set(after_escape FALSE)
  set(at 0)
  while(at LESS length)
    string(SUBSTRING "${hex}" ${at} 2 byte)
    math(EXPR at "${at} + 2")
    math(EXPR code "0x${byte}")
    if(code EQUAL 10)
      set(piece "\\n")
    elseif(code EQUAL 34 OR code EQUAL 92)
      string(ASCII ${code} piece)
      set(piece "\\${piece}")
    elseif(code GREATER_EQUAL 32 AND code LESS 127)
      string(ASCII ${code} piece)
      if(after_escape AND piece MATCHES "[0-9A-Fa-f]")
        set(piece "\" \"${piece}")
      endif()
    else()
      string(TOUPPER "${byte}" byte)
      string(APPEND literal "\\x${byte}")
      set(after_escape TRUE)
      continue()
    endif()
    string(APPEND literal "${piece}")
    set(after_escape FALSE)
  endwhile()
  set(${out_var} "\"${literal}\"" PARENT_SCOPE)
endfunction()

# The code page 932 bytes of a table text, from iconv.
string(ASCII 1 backslash_mark)
set(iconv_in "${OUT_DIR}/${HEADER}.utf8")
set(iconv_out "${OUT_DIR}/${HEADER}.cp932")
function(cp932_literal number out_var)
  set(line_no ${line_${number}})
  string(REPLACE "\\\\" "${backslash_mark}" text "${ja_${number}}")
  string(REPLACE "\\n" "\n" text "${text}")
  string(REPLACE "\\\"" "\"" text "${text}")
  string(REPLACE "${backslash_mark}" "\\" text "${text}")
  file(WRITE "${iconv_in}" "${text}")
  execute_process(COMMAND "${ICONV}" -f UTF-8 -t CP932
                  INPUT_FILE "${iconv_in}" OUTPUT_FILE "${iconv_out}"
                  RESULT_VARIABLE status ERROR_VARIABLE error)
  if(NOT status EQUAL 0)
    fail("${name_${number}}: the ja text has no code page 932 form: ${error}")
  endif()
  file(READ "${iconv_out}" hex HEX)
  c_literal("${hex}" literal)
  set(${out_var} "${literal}" PARENT_SCOPE)
endfunction()

string(MAKE_C_IDENTIFIER "TURNEL_GENERATED_${HEADER}_" guard)
string(TOUPPER "${guard}" guard)
set(notice "// ${PROGRAM}'s messages, generated from base/messages.txt by
// base/generate_messages.cmake: edit the table, not this file.\n")
set(declarations "")
set(definitions "")
set(every "")
set(program_count 0)
foreach(number RANGE 1 ${count})
  if(NOT program_${number} STREQUAL PROGRAM)
    continue()
  endif()
  math(EXPR program_count "${program_count} + 1")
  set(name "${name_${number}}")
  cp932_literal(${number} cp932)
  string(APPEND declarations "extern const Message ${name};\n")
  string(APPEND definitions "const Message ${name} = {
    ${cp932},
    u8\"${ja_${number}}\",
    u8\"${en_${number}}\"};\n")
  string(APPEND every "    &${name},\n")
endforeach()
file(REMOVE "${iconv_in}" "${iconv_out}")

string(REGEX REPLACE "\\.h$" ".cpp" source "${HEADER}")
file(WRITE "${OUT_DIR}/${HEADER}" "${notice}#ifndef ${guard}
#define ${guard}

#include \"base/message.h\"

namespace ${NAMESPACE} {

${declarations}
// Every message above, in the table's order.
extern const Message* const kAllMessages[${program_count}];

}  // namespace ${NAMESPACE}

#endif  // ${guard}
")
file(WRITE "${OUT_DIR}/${source}" "${notice}#include \"${HEADER}\"

namespace ${NAMESPACE} {

${definitions}
const Message* const kAllMessages[${program_count}] = {
${every}};

}  // namespace ${NAMESPACE}
")

# --- The studio page's list: both programs' messages, as the table has them.
if(DEFINED JSON)
  set(json "[\n")
  foreach(number RANGE 1 ${count})
    if(number GREATER 1)
      string(APPEND json ",\n")
    endif()
    string(APPEND json "  {\"name\": \"${name_${number}}\", "
           "\"program\": \"${program_${number}}\", "
           "\"ja\": \"${ja_${number}}\", \"en\": \"${en_${number}}\"}")
  endforeach()
  file(WRITE "${JSON}" "${json}\n]\n")
endif()
