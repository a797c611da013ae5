# zn-host --master on a fresh demo database, as each demo user of the positions' master form: the
# form opens, logs in and starts without a message, and the window is pictured at least at the
# form's design size; a user without rights on the program gets the server's refusal, shown
# once, and the host ends with 5 (the form stays on screen, inert).
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/talvex/Datos)
execute_process(COMMAND ${DBTOOL} --sqlite ${WORK}/talvex/Datos/znmvamur.db --demo
                RESULT_VARIABLE rc OUTPUT_QUIET)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "zn-dbtool failed: ${rc}")
endif()
file(WRITE ${WORK}/password.txt "\n")

function(run_master user)
    set(picture ${WORK}/master-${user}.png)
    file(REMOVE ${picture})
    execute_process(COMMAND ${HOST} --module ${MODULE} --master --user ${user} --company 1
                            --password-stdin --screenshot ${picture} --screenshot-delay 200
                    INPUT_FILE ${WORK}/password.txt
                    RESULT_VARIABLE rc ERROR_VARIABLE errors TIMEOUT 120)
    set(rc ${rc} PARENT_SCOPE)
    set(errors "${errors}" PARENT_SCOPE)
    set(picture ${picture} PARENT_SCOPE)
endfunction()

foreach(user DEMO CONSULTA AUDITOR)
    run_master(${user})
    if(NOT rc EQUAL 0)
        message(FATAL_ERROR "${user}: zn-host ended with ${rc}:\n${errors}")
    endif()
    if(errors MATCHES "zn-host: \\[")
        message(FATAL_ERROR "${user}: the form showed a message:\n${errors}")
    endif()
    file(READ ${picture} header LIMIT 24 HEX)
    string(SUBSTRING "${header}" 32 8 width_hex)
    string(SUBSTRING "${header}" 40 8 height_hex)
    math(EXPR width "0x${width_hex}")
    math(EXPR height "0x${height_hex}")
    if(width LESS 866 OR height LESS 554)
        message(FATAL_ERROR "${user}: picture of ${width} x ${height}, smaller than 866 x 554")
    endif()
endforeach()

run_master(NADIE)
if(NOT rc EQUAL 5 OR NOT errors MATCHES "La forma maestra no pudo iniciar: .*NADIE")
    message(FATAL_ERROR "a user without rights: ${rc}\n${errors}")
endif()
string(REGEX MATCHALL "zn-host: \\[" shown "${errors}")
list(LENGTH shown count)
if(NOT count EQUAL 1)
    message(FATAL_ERROR "the refusal was shown ${count} times:\n${errors}")
endif()
message(STATUS "zn-host --master on the demo database: ok")
