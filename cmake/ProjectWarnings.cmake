# Warning flags shared by every target of the project.
add_library(zn_warnings INTERFACE)
target_compile_options(zn_warnings INTERFACE
    -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wold-style-cast -Wcast-align
    -Woverloaded-virtual -Wconversion -Wsign-conversion
    -Wdouble-promotion -Wformat=2 -Wimplicit-fallthrough -Wmisleading-indentation
    -Wduplicated-cond -Wduplicated-branches -Wlogical-op -Wuseless-cast)
if(ZN_WARNINGS_AS_ERRORS)
    target_compile_options(zn_warnings INTERFACE -Werror)
endif()
target_compile_definitions(zn_warnings INTERFACE
    QT_NO_CAST_FROM_ASCII QT_NO_CAST_TO_ASCII QT_NO_NARROWING_CONVERSIONS_IN_CONNECT
    QT_NO_KEYWORDS)
