# zn-host --master without the real master form: with a module whose master entries record what
# they get, the 16 login texts arrive in order with the options' values and the default program,
# the form made in the host's window is saved as a picture, a failed start-up of the form is
# reported and the form kept on screen; a module without the entries, and
# the real module asked for a program it has no form for, end with their reasons; --program
# alone is refused.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
set(record ${WORK}/login.txt)
file(WRITE ${WORK}/password.txt "secreta\n")

# The client version holds a ";", which a list of arguments would split: it comes by name.
set(version "2.5;2026-11-30")
function(run_host module)
    execute_process(COMMAND ${CMAKE_COMMAND} -E env ZN_FIXTURE_RECORD=${record}
                            ${HOST} --module ${module} --password-stdin
                            "--client-version=${version}"
                            --screenshot ${WORK}/form.png --screenshot-delay 100 ${ARGN}
                    INPUT_FILE ${WORK}/password.txt
                    RESULT_VARIABLE rc ERROR_VARIABLE errors TIMEOUT 60)
    set(rc ${rc} PARENT_SCOPE)
    set(errors "${errors}" PARENT_SCOPE)
endfunction()

run_host(${WITH_MASTER} --master --user CONSULTA --company 12 --server srv1 --alias PRUEBA
         --protocol TCP)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "zn-host ended with ${rc}:\n${errors}")
endif()
file(READ ${record} whole)
set(expected "BICARGO\nCONSULTA\nsecreta\n12C\n\nzn-host\nTCP\nsrv1\n{11111111-2222-3333-4444-555555555555}\nFixture.Servidor\n{11111111-2222-3333-4444-555555555555}\nFixture.Servidor\n0123456789abcdef\n2026-11-30\n2.5\nPRUEBA\n")
if(NOT whole STREQUAL expected)
    message(FATAL_ERROR "login texts:\n${whole}\nexpected:\n${expected}")
endif()
if(NOT EXISTS ${WORK}/form.png)
    message(FATAL_ERROR "no picture of the master form")
endif()

run_host(${WITH_MASTER} --master --program OTRO --user DEMO)
file(STRINGS ${record} texts LIMIT_COUNT 1)
if(NOT rc EQUAL 0 OR NOT texts STREQUAL "OTRO")
    message(FATAL_ERROR "--program: ${rc}, ${texts}\n${errors}")
endif()

# A form whose start-up failed stays on screen; the host says why and ends with 5.
file(REMOVE ${WORK}/form.png)
set(ENV{ZN_FIXTURE_STARTUP_ERROR} "Error al iniciar sesión: sin servidor")
run_host(${WITH_MASTER} --master --user DEMO)
unset(ENV{ZN_FIXTURE_STARTUP_ERROR})
if(NOT rc EQUAL 5 OR NOT errors MATCHES "La forma maestra no pudo iniciar: Error al iniciar sesión: sin servidor"
   OR NOT EXISTS ${WORK}/form.png)
    message(FATAL_ERROR "a failed start-up: ${rc}\n${errors}")
endif()

run_host(${WITHOUT_MASTER} --master --user DEMO)
if(NOT rc EQUAL 1 OR NOT errors MATCHES "no tiene formas maestras: le falta la entrada PFormLoginData")
    message(FATAL_ERROR "a module without master entries: ${rc}\n${errors}")
endif()

run_host(${MODULE} --master --program NOEXISTE --user DEMO)
if(NOT rc EQUAL 1 OR NOT errors MATCHES "El programa 'NOEXISTE' no tiene forma maestra en este módulo.")
    message(FATAL_ERROR "an unknown program: ${rc}\n${errors}")
endif()

run_host(${WITH_MASTER} --program BICARGO --user DEMO)
if(NOT rc EQUAL 2 OR NOT errors MATCHES "--program va con --master")
    message(FATAL_ERROR "--program without --master: ${rc}\n${errors}")
endif()
message(STATUS "zn-host --master: ok")
