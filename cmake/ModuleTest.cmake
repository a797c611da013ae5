# zn_add_test(<name> SOURCES <files...> LIBS <targets...> [MAIN core|gui|widgets])
#
# MAIN chooses the application object of the test main: core (the default) for logic, gui where
# texts are measured with real fonts, widgets for dialogs.
# One GoogleTest executable per area. Every test runs with its per-user folders pointed at a
# scratch folder of the build tree, so a bare `ctest` never touches the real home folder.
include(GoogleTest)
find_package(GTest REQUIRED)

function(zn_add_test name)
    cmake_parse_arguments(ARG "" "MAIN" "SOURCES;LIBS" ${ARGN})
    if(NOT ARG_MAIN)
        set(ARG_MAIN core)
    endif()
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE zn_test_main_${ARG_MAIN} ${ARG_LIBS} GTest::gtest
                                          GTest::gmock zn_warnings)
    set(scratch "${CMAKE_BINARY_DIR}/test-home/${name}")
    gtest_discover_tests(${name}
        DISCOVERY_MODE PRE_TEST
        PROPERTIES ENVIRONMENT
            "QT_QPA_PLATFORM=offscreen;HOME=${scratch};XDG_DATA_HOME=${scratch}/data;XDG_CONFIG_HOME=${scratch}/config;XDG_CACHE_HOME=${scratch}/cache;TALVEX_ROOT=${scratch}/talvex;LC_ALL=C.UTF-8;TZ=UTC")
endfunction()
