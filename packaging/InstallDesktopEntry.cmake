# Run by `cmake --install`: installs the desktop entry with its Exec and
# TryExec naming the program where this install puts it. The prefix is the
# install's own (`--prefix` overrides the configured one), so it is read
# here, and a menu starts the program also where the prefix's bin is not on
# PATH. Given: TAVRIN_ENTRY_SOURCE, TAVRIN_ENTRY_BUILD_DIR, TAVRIN_BINDIR,
# TAVRIN_APPLICATIONS_DIR and TAVRIN_PROGRAM.

function(tavrin_under_prefix dir out)
    if(IS_ABSOLUTE "${dir}")
        set(path "${dir}")
    else()
        set(path "${CMAKE_INSTALL_PREFIX}/${dir}")
    endif()
    cmake_path(NORMAL_PATH path)
    set(${out} "${path}" PARENT_SCOPE)
endfunction()

# A string value of the entry: backslashes and line ends escaped.
function(tavrin_entry_string text out)
    string(REPLACE "\\" "\\\\" text "${text}")
    string(REPLACE "\n" "\\n" text "${text}")
    string(REPLACE "\r" "\\r" text "${text}")
    string(REPLACE "\t" "\\t" text "${text}")
    set(${out} "${text}" PARENT_SCOPE)
endfunction()

block()
tavrin_under_prefix("${TAVRIN_BINDIR}" bindir)
set(program "${bindir}/${TAVRIN_PROGRAM}")
# Exec's program quoted: inside the quotes " ` $ \ take a backslash and a
# literal % is doubled; then the string escapes apply over it.
set(quoted "${program}")
string(REPLACE "\\" "\\\\" quoted "${quoted}")
foreach(special "\"" "`" "\$")
    string(REPLACE "${special}" "\\${special}" quoted "${quoted}")
endforeach()
string(REPLACE "%" "%%" quoted "${quoted}")
tavrin_entry_string("\"${quoted}\"" exec)
tavrin_entry_string("${program}" tryExec)

file(READ "${TAVRIN_ENTRY_SOURCE}" entry)
string(FIND "${entry}" "\nExec=${TAVRIN_PROGRAM}\n" at)
if(at LESS 0)
    message(FATAL_ERROR "${TAVRIN_ENTRY_SOURCE} has no line Exec=${TAVRIN_PROGRAM}")
endif()
string(REPLACE "\nExec=${TAVRIN_PROGRAM}\n" "\nTryExec=${tryExec}\nExec=${exec}\n" entry "${entry}")

# One file per destination: installs into several prefixes never share it.
string(MD5 destination "$ENV{DESTDIR}${program}")
set(built "${TAVRIN_ENTRY_BUILD_DIR}/Tavrin-${destination}.desktop")
file(WRITE "${built}" "${entry}")
tavrin_under_prefix("${TAVRIN_APPLICATIONS_DIR}" applications)
file(INSTALL DESTINATION "${applications}" TYPE FILE RENAME "Tavrin.desktop" FILES "${built}")
endblock()
