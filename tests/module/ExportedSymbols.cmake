# Fails unless the dynamic symbols the library defines and exports are exactly the global names
# of its version script. Exported means a global binding: an upper-case type, or "u" (GNU unique,
# which a version script cannot hide). A lower-case type is a local symbol left in the dynamic
# table (the address sanitizer keeps some there) that no other object can bind to.
execute_process(COMMAND ${NM} -D --defined-only --format=posix ${LIBRARY}
                OUTPUT_VARIABLE listing RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${NM} could not read ${LIBRARY}")
endif()
string(REPLACE "\n" ";" lines "${listing}")
set(exported)
foreach(line IN LISTS lines)
    if(line MATCHES "^([^ ]+) [A-Zu] ")
        list(APPEND exported "${CMAKE_MATCH_1}")
    endif()
endforeach()

file(READ ${MAP} script)
string(REGEX REPLACE "/\\*.*\\*/" "" script "${script}")
string(REGEX MATCH "global:([^}]*)local:" globals "${script}")
string(REGEX MATCHALL "[A-Za-z_][A-Za-z0-9_]*" expected "${CMAKE_MATCH_1}")

list(SORT exported)
list(SORT expected)
if(NOT exported STREQUAL expected)
    message(FATAL_ERROR "exported: ${exported}\nexpected: ${expected}")
endif()
list(LENGTH exported n)
message(STATUS "${n} entries exported, nothing else")
