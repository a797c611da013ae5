# Runs zn-host unattended on a fresh demo database: it must start the module, show its form,
# save a picture of the window at least as large as the form's design size, stop the module and
# end with 0, without any message of the module on the way.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/talvex/Datos)
execute_process(COMMAND ${DBTOOL} --sqlite ${WORK}/talvex/Datos/znmvamur.db --demo
                RESULT_VARIABLE rc OUTPUT_QUIET)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "zn-dbtool failed: ${rc}")
endif()

# The embedded database takes no password: an empty line on standard input.
file(WRITE ${WORK}/password.txt "\n")
set(picture ${WORK}/main-form.png)
execute_process(COMMAND ${HOST} --module ${MODULE} --user DEMO --company 1
                        --client-version "1.0;2026-12-01" --password-stdin
                        --screenshot ${picture} --screenshot-delay 200
                INPUT_FILE ${WORK}/password.txt
                RESULT_VARIABLE rc ERROR_VARIABLE errors TIMEOUT 120)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "zn-host ended with ${rc}:\n${errors}")
endif()
if(errors MATCHES "zn-host: \\[")
    message(FATAL_ERROR "the module showed a message:\n${errors}")
endif()
if(NOT EXISTS ${picture})
    message(FATAL_ERROR "no picture written")
endif()

file(READ ${picture} header LIMIT 24 HEX)
string(SUBSTRING "${header}" 0 16 signature)
if(NOT signature STREQUAL "89504e470d0a1a0a")
    message(FATAL_ERROR "not a PNG file: ${signature}")
endif()
string(SUBSTRING "${header}" 32 8 width_hex)
string(SUBSTRING "${header}" 40 8 height_hex)
math(EXPR width "0x${width_hex}")
math(EXPR height "0x${height_hex}")
if(width LESS 806 OR height LESS 555)
    message(FATAL_ERROR "picture of ${width} x ${height}, smaller than the form's 806 x 555")
endif()
message(STATUS "picture of ${width} x ${height}")
